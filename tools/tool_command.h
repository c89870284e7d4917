// Subcommands of kvq-tool. Each subcommand lives in its own file and
// registers itself with a static tool_command_registration.
#ifndef KVQ_TOOLS_TOOL_COMMAND_H
#define KVQ_TOOLS_TOOL_COMMAND_H

#include <string>
#include <vector>

// Exit statuses shared by every subcommand.
enum tool_status { TOOL_OK = 0, TOOL_FAILED = 1, TOOL_USAGE = 2 };

struct tool_command {
    std::string name;
    std::string usage;  // one line, after "kvq-tool "
    // Runs with the words after the subcommand's name; returns the exit status.
    int (*run)(const std::vector<std::string>& args);
};

struct tool_command_registration {
    explicit tool_command_registration(const tool_command& command);
};

#endif
