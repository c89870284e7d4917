// kvq-tool expr IN.gt "TEXT": whether TEXT is a valid receptivity over the
// chart's inputs, constants and step variables, its event part and boolean
// part checked each on its own.
#include <iostream>
#include <memory>
#include <string>

#include "check/chart_expression_checker.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_expr(const tool_call& call) {
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(call.operands[0]);
    if (!chart) return tool_outcome::unreadable;

    const bool valid = chart_expression_checker(*chart).receptivite_valide(call.operands[1]) == 1;
    std::cout << (valid ? "valid" : "invalid") << '\n';
    std::cout.flush();
    return valid ? tool_outcome::success : tool_outcome::failure;
}

const tool_command_registration registration(
    {"expr", tool_kind::verdict, {{"IN.gt", tool_word::chart}, {"\"TEXT\"", tool_word::text}}, {},
     "expects a chart file and a text", run_expr});

}  // namespace
