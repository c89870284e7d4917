// kvq-tool: the headless companion of kvq for scripts and CI.
#include <iostream>

#include "support/fd_stream_buffer.h"
#include "tools/tool_main.h"

int main(int argc, char** argv) {
    // The standard streams go out in large writes: a trace or a list of notes
    // of many thousand lines costs a few write() calls, not one per line. The
    // standard error's pending lines go out before any standard output, and
    // what is left of both at the end.
    fd_stream_buffer out(1, std::size_t{1} << 20);
    fd_stream_buffer err(2, std::size_t{1} << 20);
    out.flush_first(&err);
    std::streambuf* const old_out = std::cout.rdbuf(&out);
    std::streambuf* const old_err = std::cerr.rdbuf(&err);
    std::cerr.unsetf(std::ios::unitbuf);
    int status;
    try {
        status = kvq_tool_main(argc, argv);
    } catch (...) {
        // What was said before the failure is not lost with it.
        std::cout.flush();
        std::cerr.flush();
        throw;
    }
    std::cout.flush();
    std::cerr.flush();
    std::cout.rdbuf(old_out);
    std::cerr.rdbuf(old_err);
    std::cerr.setf(std::ios::unitbuf);
    return status;
}
