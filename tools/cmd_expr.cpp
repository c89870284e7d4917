// kvq-tool expr IN.gt "TEXT": whether TEXT is a valid receptivity over the
// chart's inputs, constants and step variables.
#include <iostream>
#include <memory>
#include <string>

#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_expr(const tool_call& call) {
    if (call.args.size() != 2) return call.usage_error("expects a chart file and a text");
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(call.args[0]);
    if (!chart) return tool_outcome::unreadable;

    const bool valid = chart->expression_boolenne_valide(call.args[1]) == 1;
    std::cout << (valid ? "valid" : "invalid") << '\n';
    std::cout.flush();
    return valid ? tool_outcome::success : tool_outcome::failure;
}

const tool_command_registration registration(
    {"expr", tool_kind::verdict, "expr IN.gt \"TEXT\"", run_expr});

}  // namespace
