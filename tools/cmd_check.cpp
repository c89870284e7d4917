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
    if (call.args.size() != 1) return call.usage_error("expects one chart file");
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(call.args[0]);
    if (!chart) return tool_outcome::unreadable;

    const std::string report = verification_report(*chart);
    std::cout << report;
    if (report.empty() || report.back() != '\n') std::cout << '\n';
    std::cout.flush();
    return report == "No error detected ..." ? tool_outcome::success : tool_outcome::failure;
}

const tool_command_registration registration(
    {"check", tool_kind::verdict, "check IN.gt", run_check});

}  // namespace
