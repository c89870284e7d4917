// Subcommands of kvq-tool. Each subcommand lives in its own file and
// registers itself with a static tool_command_registration; what its exit
// status means follows from its kind, so every subcommand keeps one rule.
#ifndef KVQ_TOOLS_TOOL_COMMAND_H
#define KVQ_TOOLS_TOOL_COMMAND_H

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class tpen_fichier;

// The two kinds of subcommand, and what their exit statuses mean:
// - an action (rewrite, pdf) does something: 0 done, 1 failed (an unreadable
//   chart included), 2 usage error;
// - a verdict (check, expr) answers a question, as diff and grep do:
//   0 passes, 1 fails, 2 trouble (an unreadable chart or a usage error).
enum class tool_kind { action, verdict };

// How a run of a subcommand ended; tool_exit_status turns it into the exit
// status that the subcommand's kind gives it.
enum class tool_outcome {
    success,     // done, or the verdict passes
    failure,     // could not be done, or the verdict fails
    unreadable,  // the chart cannot be opened or is not a valid chart
    usage_error  // the words of the call are wrong
};

int tool_exit_status(tool_kind kind, tool_outcome outcome);

struct tool_call;

struct tool_command {
    std::string name;
    tool_kind kind;
    std::string usage;  // one line, after "kvq-tool "
    tool_outcome (*run)(const tool_call& call);
    // More for --help, after the exit statuses: a titled block of lines
    // ending in a line break; nullptr when the usage line says it all.
    const char* help = nullptr;
};

// One run of a subcommand: its words after the subcommand's name, and the
// messages every subcommand gives the same way ("kvq-tool NAME: ..." on stderr).
struct tool_call {
    const tool_command& command;
    std::vector<std::string> args;

    // Says what is wrong with the call and how to call the subcommand.
    tool_outcome usage_error(const std::string& why) const;
    // Reports a failure; returns tool_outcome::failure.
    tool_outcome failure(const std::string& why) const;
    // Reads the chart at `path`; nullptr, with the reason on stderr, when the
    // file cannot be opened or is not a valid chart. The reader's trace goes
    // to `trace` when given, and is dropped otherwise.
    std::unique_ptr<tpen_fichier> read_chart(const std::string& path,
                                             std::ostream* trace = nullptr) const;
};

struct tool_command_registration {
    explicit tool_command_registration(const tool_command& command);
};

#endif
