// kvq-tool: the headless companion of kvq for scripts and CI.
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/tool_command.h"

namespace {
std::map<std::string, tool_command>& registry() {
    static std::map<std::string, tool_command> commands;
    return commands;
}

int usage() {
    std::cerr << "usage:\n";
    for (const auto& entry : registry()) std::cerr << "  kvq-tool " << entry.second.usage << "\n";
    return TOOL_USAGE;
}
}  // namespace

tool_command_registration::tool_command_registration(const tool_command& command) {
    registry()[command.name] = command;
}

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const auto it = registry().find(argv[1]);
    if (it == registry().end()) {
        std::cerr << "kvq-tool: unknown command '" << argv[1] << "'\n";
        return usage();
    }
    return it->second.run(std::vector<std::string>(argv + 2, argv + argc));
}
