// Reading a chart from a stream or a file.
#include "gtfile/gt_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <istream>
#include <streambuf>
#include <vector>

#include "gtfile/gt_lexer.h"
#include "gtfile/parse_gt.h"
#include "support/background_crlf_file.h"
#include "support/safe_write.h"

std::unique_ptr<tpen_fichier> read_gt_stream(std::istream& in, std::ostream& given_trace,
                                             int trace_flag) {
    // The scanner would fall back on the standard streams for a stream
    // without a buffer: read nothing from such an input, and drop the trace
    // into a file buffer that is never opened.
    if (!in.rdbuf()) {
        std::cerr << "read error: no input stream\n";
        return nullptr;
    }
    std::ofstream discard;
    std::ostream& trace = given_trace.rdbuf() ? given_trace : discard;
    class_gt_parser parser;
    gtFlexLexer scanner(in, trace);
    parser.scanner = &scanner;
    const int status = parser.parse(trace, trace_flag);
    std::unique_ptr<tpen_fichier> chart(parser.result);
    parser.result = nullptr;
    if (status != 0) chart.reset();
    return chart;
}

namespace {
// A chart file read as a text file, block by block: CR LF reaches the reader
// as LF, a lone CR stays. A read error ends the read as a failed stream.
class text_file_buffer : public std::streambuf {
public:
    explicit text_file_buffer(int fd) : fd_(fd), block_(1 << 20) {}
    ~text_file_buffer() override { close(fd_); }
    text_file_buffer(const text_file_buffer&) = delete;
    text_file_buffer& operator=(const text_file_buffer&) = delete;

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        for (;;) {
            std::size_t n = 0;
            if (pending_cr_) {
                block_[n++] = '\r';
                pending_cr_ = false;
            }
            ssize_t got;
            do {
                got = ::read(fd_, block_.data() + n, block_.size() - n);
            } while (got < 0 && errno == EINTR);
            if (got < 0) throw std::ios_base::failure("cannot read the chart file");
            n += static_cast<std::size_t>(got);
            if (n == 0) return traits_type::eof();
            // A CR at the end of a block may be the first half of a CR LF.
            if (got > 0 && block_[n - 1] == '\r') {
                pending_cr_ = true;
                --n;
            }
            const std::size_t w = drop_cr_before_lf(block_.data(), n);
            if (w == 0) continue;
            setg(block_.data(), block_.data(), block_.data() + w);
            return traits_type::to_int_type(block_[0]);
        }
    }

private:
    // Removes each CR that a LF follows in the n bytes at `b`; returns the
    // new length. Runs between line ends are moved in one piece.
    static std::size_t drop_cr_before_lf(char* b, std::size_t n) {
        std::size_t w = 0;
        std::size_t i = 0;
        while (i < n) {
            const void* found = std::memchr(b + i, '\r', n - i);
            const std::size_t end =
                found ? static_cast<std::size_t>(static_cast<const char*>(found) - b) : n;
            if (w != i) std::memmove(b + w, b + i, end - i);
            w += end - i;
            i = end;
            if (i == n) break;
            if (i + 1 < n && b[i + 1] == '\n') {
                ++i;  // the CR is dropped, its LF is copied with the next run
            } else {
                b[w++] = b[i++];
            }
        }
        return w;
    }

    int fd_;
    std::vector<char> block_;
    bool pending_cr_ = false;
};
}  // namespace

std::unique_ptr<tpen_fichier> read_gt_file(const std::string& path, std::ostream& trace,
                                           int trace_flag, bool& opened) {
    opened = false;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    opened = true;
    text_file_buffer buffer(fd);
    std::istream in(&buffer);
    return read_gt_stream(in, trace, trace_flag);
}

std::unique_ptr<tpen_fichier> read_gt_file_traced(const std::string& path, bool& opened,
                                                  std::string* trace_failure) {
    // The trace of a big chart is several times its size: it is written on
    // a second thread while the reader goes on, and is complete on return.
    background_crlf_file trace_file;
    trace_file.open(path + ".log");
    std::ostream trace(&trace_file);
    std::unique_ptr<tpen_fichier> chart = read_gt_file(path, trace, 1, opened);
    // A trace that cannot be written whole leaves the previous one; it is
    // worth a line once the chart itself could be opened.
    const bool traced = trace_file.close();
    if (trace_failure) trace_failure->clear();
    if (!traced && opened) {
        std::cerr << "cannot write the trace file '" << path << ".log': " << last_write_failure() << "\n";
        if (trace_failure) *trace_failure = last_write_failure();
    }
    return chart;
}
