// kvq-tool: the headless companion of kvq for scripts and CI.
#include <unistd.h>

#include <iostream>

#include "support/fd_stream_buffer.h"
#include "tools/tool_main.h"

namespace {
// Puts `buffer` behind `stream` for the life of this object, unless the
// stream goes to a terminal, where a person reads each line as it comes.
class buffered_while_alive {
public:
    buffered_while_alive(std::ostream& stream, fd_stream_buffer& buffer, int fd) : stream_(stream) {
        if (isatty(fd)) return;
        old_ = stream.rdbuf(&buffer);
        unitbuf_ = (stream.flags() & std::ios::unitbuf) != 0;
        stream.unsetf(std::ios::unitbuf);
    }
    ~buffered_while_alive() {
        if (!old_) return;
        stream_.flush();
        stream_.rdbuf(old_);
        if (unitbuf_) stream_.setf(std::ios::unitbuf);
    }
    buffered_while_alive(const buffered_while_alive&) = delete;
    buffered_while_alive& operator=(const buffered_while_alive&) = delete;

private:
    std::ostream& stream_;
    std::streambuf* old_ = nullptr;
    bool unitbuf_ = false;
};
}  // namespace

int main(int argc, char** argv) {
    // The standard streams go out in large writes: a trace or a list of notes
    // of many thousand lines costs a few write() calls, not one per line. The
    // standard error's pending lines go out before any standard output, and
    // what is left of both at the end (the standard error last, as the
    // closing message is written there).
    fd_stream_buffer out(STDOUT_FILENO, std::size_t{1} << 20);
    fd_stream_buffer err(STDERR_FILENO, std::size_t{1} << 20);
    out.flush_first(&err);
    const buffered_while_alive buffered_err(std::cerr, err, STDERR_FILENO);
    const buffered_while_alive buffered_out(std::cout, out, STDOUT_FILENO);
    try {
        return kvq_tool_main(argc, argv);
    } catch (...) {
        // What was said before the failure is not lost with it.
        std::cout.flush();
        std::cerr.flush();
        throw;
    }
}
