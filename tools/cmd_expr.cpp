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
    return valid ? tool_outcome::success : tool_outcome::failure;
}

const char* const help =
    "receptivities (expr, play):\n"
    "  EVENT:BOOL or BOOL; operators + or OR, * and AND, ! not NOT; brackets ( ) [ ]\n"
    "  operands: inputs, 1, 0, tick, Xn REn FEn of step n, and temporisations\n"
    "  t1/V/t2, t1/V or V/t2 without blanks: V is Xn or a bool input, t1 and t2\n"
    "  durations of 1 to 1000000000 ms, s or min (a missing one is 0)\n"
    "  examples: 3s/X2 (step 2 active for 3 s), X2/5s (and 5 s after it is left),\n"
    "  500ms/start/2min, stop:a * !3s/X4\n";

const tool_command_registration registration(
    {"expr", tool_kind::verdict, {{"IN.gt", tool_word::chart}, {"\"TEXT\"", tool_word::text}}, {},
     "expects a chart file and a text", run_expr, help});

}  // namespace
