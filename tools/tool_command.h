// Subcommands of kvq-tool. Each subcommand lives in its own file and
// registers itself with a static tool_command_registration.
#ifndef KVQ_TOOLS_TOOL_COMMAND_H
#define KVQ_TOOLS_TOOL_COMMAND_H

#include <memory>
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

class tpen_fichier;

// Reads the chart a subcommand works on, without a trace; nullptr, with the
// reason on stderr ("kvq-tool COMMAND: ..."), when the file cannot be opened
// or is not a valid chart.
std::unique_ptr<tpen_fichier> read_tool_chart(const std::string& command, const std::string& path);

#endif
