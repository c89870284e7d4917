// Runs kvq-tool (or any command line) as a process, for the tests of its
// subcommands.
#ifndef KVQ_TESTS_TOOL_PROCESS_H
#define KVQ_TESTS_TOOL_PROCESS_H

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct tool_result {
    int status = -1;
    std::string out;
};

// Runs a shell command line: its stdout and exit status (-1 when it did not exit).
inline tool_result run_command(const std::string& command) {
    tool_result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

#endif
