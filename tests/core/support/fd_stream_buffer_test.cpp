// Buffered writes to a file descriptor: the bytes and their order are those
// of writing each piece at once, and a write that fails while the buffer is
// emptied makes its stream bad, at the flush as at a full buffer.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/fd_stream_buffer.h"

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two streams on one file, the first flushing the second before its own
// bytes, as kvq-tool's standard output and standard error do.
TEST(FdStreamBuffer, KeepsBytesAndTheOrderBetweenTwoStreams) {
    char name[] = "/tmp/kvq_fd_stream_buffer_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    std::string expected;
    {
        fd_stream_buffer out_buffer(fd, 16), err_buffer(fd, 16);
        out_buffer.flush_first(&err_buffer);
        std::ostream out(&out_buffer), err(&err_buffer);
        err.tie(&out);
        const std::string long_piece(40, 'x');  // larger than a buffer
        for (int i = 0; i < 3; ++i) {
            err << "note " << i << "\n";
            out << "line " << i << "\n";
            expected += "note " + std::to_string(i) + "\nline " + std::to_string(i) + "\n";
        }
        err << long_piece << "\n";
        out << "end\n";
        expected += long_piece + "\nend\n";
        out.flush();
        err.flush();
        EXPECT_TRUE(out.good() && err.good());
    }
    ::close(fd);
    EXPECT_EQ(file_text(name), expected);
    std::remove(name);
}

TEST(FdStreamBuffer, AFailedWriteMakesTheStreamBad) {
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const struct {
        const char* what;
        std::size_t piece;  // written once, then flushed
    } cases[] = {{"a record held in the buffer", 10}, {"a piece larger than the buffer", 5000}};
    for (const auto& c : cases) {
        fd_stream_buffer buffer(fd, 1024);
        std::ostream out(&buffer);
        out << std::string(c.piece, 'r');
        out.flush();
        EXPECT_FALSE(out.good()) << c.what;
        EXPECT_FALSE(buffer.good()) << c.what;
    }
    ::close(fd);
}

}  // namespace
