// The subcommands of kvq-tool, its own words (--help, --version), and one
// call from the command line to its exit status.
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "kvq_version.h"
#include "support/safe_write.h"
#include "tools/standard_streams.h"
#include "tools/tool_command.h"
#include "tools/tool_main.h"

namespace {
std::map<std::string, tool_command>& commands() {
    static std::map<std::string, tool_command> registered;
    return registered;
}

void print_usage(std::ostream& out) {
    out << "usage:\n";
    for (const auto& entry : tool_registry()) out << "  kvq-tool " << entry.second.usage() << "\n";
    out << "  kvq-tool --help\n  kvq-tool --version\n";
}

// The names of the subcommands of one kind, as "a, b".
std::string names_of(tool_kind kind) {
    std::string names;
    for (const auto& entry : tool_registry())
        if (entry.second.kind == kind) names += (names.empty() ? "" : ", ") + entry.first;
    return names;
}

void print_help() {
    print_usage(std::cout);
    std::cout << "\nexit status:\n"
              << "  actions (" << names_of(tool_kind::action)
              << "): 0 success, 1 failure (an unreadable chart included), 2 usage error\n"
              << "  verdicts (" << names_of(tool_kind::verdict)
              << "): 0 passes, 1 fails, 2 trouble (an unreadable chart or a usage error)\n";
    for (const auto& entry : tool_registry())
        if (entry.second.help) std::cout << "\n" << entry.second.help;
}

// What is left on the standard output reaches it; false, with a message
// naming `who`, when it cannot be written (a full disk, a closed pipe).
bool flush_standard_output(const std::string& who) {
    std::cout.flush();
    if (std::cout) return true;
    std::cerr << who << ": cannot write the standard output\n";
    return false;
}

// Runs one subcommand on the words after its name.
tool_outcome run_command(const tool_command& command, const std::vector<std::string>& words) {
    standard_streams streams;
    tool_call call{command, {}, {}, streams};
    bool help = false;
    std::string why;
    if (!parse_tool_words(words, call, help, why)) return call.usage_error(why);
    if (help) {
        std::cout << "usage: kvq-tool " << command.usage() << "\n";
        return flush_standard_output("kvq-tool " + command.name) ? tool_outcome::success
                                                                   : tool_outcome::trouble;
    }
    // The standard input is taken whole before the subcommand reads it.
    for (std::size_t i = 0; i < call.operands.size(); ++i)
        if (call.operands[i] == "-" && is_input(command.operands[i].word) && streams.input(why).empty()) {
            call.failure("cannot read the standard input: " + why);
            return tool_outcome::trouble;
        }
    const tool_outcome outcome = command.run(call);
    // What the streams hold goes out before the standard output's file.
    std::cout.flush();
    std::cerr.flush();
    if (!streams.deliver(why)) {
        call.failure("cannot write the standard output: " + why);
        return tool_outcome::trouble;
    }
    if (!flush_standard_output("kvq-tool " + command.name)) return tool_outcome::trouble;
    return outcome;
}
}  // namespace

const std::map<std::string, tool_command>& tool_registry() { return commands(); }

tool_command_registration::tool_command_registration(const tool_command& command) {
    commands()[command.name] = command;
}

int kvq_tool_main(int argc, char** argv) {
    fail_writes_past_the_size_limit();
    const std::string first = argc < 2 ? "" : argv[1];
    if ((first == "--help" || first == "--version") && argc == 2) {
        if (first == "--help")
            print_help();
        else
            std::cout << "kvq-tool " << KVQ_VERSION << "\n";
        return flush_standard_output("kvq-tool") ? 0 : 1;
    }
    const auto it = tool_registry().find(first);
    if (it == tool_registry().end()) {
        if (argc < 2)
            std::cerr << "kvq-tool: a subcommand is needed\n";
        else if (first == "--help" || first == "--version")
            std::cerr << "kvq-tool: " << first << " takes no other word\n";
        else
            std::cerr << "kvq-tool: unknown command '" << first << "'\n";
        print_usage(std::cerr);
        return tool_exit_status(tool_kind::action, tool_outcome::usage_error);
    }
    const tool_command& command = it->second;
    return tool_exit_status(command.kind,
                            run_command(command, std::vector<std::string>(argv + 2, argv + argc)));
}
