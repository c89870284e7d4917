// kvq-tool check IN.gt: the verification report of a chart on stdout.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "check/verification_report.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

int run_check(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: kvq-tool check IN.gt\n";
        return TOOL_USAGE;
    }
    const std::unique_ptr<tpen_fichier> chart = read_tool_chart("check", args[0]);
    if (!chart) return TOOL_USAGE;

    const std::string report = verification_report(*chart);
    std::cout << report;
    if (report.empty() || report.back() != '\n') std::cout << '\n';
    std::cout.flush();
    return report == "No error detected ..." ? TOOL_OK : TOOL_FAILED;
}

const tool_command_registration registration(
    {"check", "check IN.gt", run_check});

}  // namespace
