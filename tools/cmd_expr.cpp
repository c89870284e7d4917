// kvq-tool expr IN.gt "TEXT": whether TEXT is a valid receptivity over the
// chart's inputs, constants and step variables.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

int run_expr(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << "usage: kvq-tool expr IN.gt \"TEXT\"\n";
        return TOOL_USAGE;
    }
    const std::unique_ptr<tpen_fichier> chart = read_tool_chart("expr", args[0]);
    if (!chart) return TOOL_USAGE;

    const bool valid = chart->expression_boolenne_valide(args[1]) == 1;
    std::cout << (valid ? "valid" : "invalid") << '\n';
    std::cout.flush();
    return valid ? TOOL_OK : TOOL_FAILED;
}

const tool_command_registration registration(
    {"expr", "expr IN.gt \"TEXT\"", run_expr});

}  // namespace
