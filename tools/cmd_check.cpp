// kvq-tool check IN.gt: the verification report of a chart on stdout; the
// verdict passes when no error is found.
#include <iostream>
#include <memory>
#include <string>

#include "check/verification_report.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_check(const tool_call& call) {
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(call.operands[0]);
    if (!chart) return tool_outcome::unreadable;

    const std::string report = verification_report(*chart);
    std::cout << report;
    if (report.empty() || report.back() != '\n') std::cout << '\n';
    return report == "No error detected ..." ? tool_outcome::success : tool_outcome::failure;
}

const tool_command_registration registration(
    {"check", tool_kind::verdict, {{"IN.gt", tool_word::chart}}, {}, "expects one chart file", run_check});

}  // namespace
