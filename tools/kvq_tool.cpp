// kvq-tool: the headless companion of kvq for scripts and CI.
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "kvq_version.h"
#include "tools/tool_command.h"

namespace {
std::map<std::string, tool_command>& registry() {
    static std::map<std::string, tool_command> commands;
    return commands;
}

void print_usage(std::ostream& out) {
    out << "usage:\n";
    for (const auto& entry : registry()) out << "  kvq-tool " << entry.second.usage << "\n";
    out << "  kvq-tool --help\n  kvq-tool --version\n";
}

// The names of the subcommands of one kind, as "a, b".
std::string names_of(tool_kind kind) {
    std::string names;
    for (const auto& entry : registry())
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
    for (const auto& entry : registry())
        if (entry.second.help) std::cout << "\n" << entry.second.help;
}
}  // namespace

tool_command_registration::tool_command_registration(const tool_command& command) {
    registry()[command.name] = command;
}

int main(int argc, char** argv) {
    const std::string first = argc < 2 ? "" : argv[1];
    if (first == "--help" && argc == 2) {
        print_help();
        return 0;
    }
    if (first == "--version" && argc == 2) {
        std::cout << "kvq-tool " << KVQ_VERSION << "\n";
        return 0;
    }
    const auto it = registry().find(first);
    if (it == registry().end()) {
        if (argc < 2)
            std::cerr << "kvq-tool: a subcommand is needed\n";
        else if (first == "--help" || first == "--version")
            std::cerr << "kvq-tool: " << first << " takes no other word\n";
        else
            std::cerr << "kvq-tool: unknown command '" << first << "'\n";
        print_usage(std::cerr);
        return tool_exit_status(tool_kind::action, tool_outcome::usage_error);
    }
    const tool_call call{it->second, std::vector<std::string>(argv + 2, argv + argc)};
    return tool_exit_status(it->second.kind, it->second.run(call));
}
