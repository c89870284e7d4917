// kvq-tool plcopen CHART.gt OUT.xml: exports a chart as a PLCopen TC6 XML
// 2.01 project. What other tools will not see in full is listed on stderr,
// one line per element.
#include <iostream>
#include <memory>

#include "interop/plcopen_export.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {
const char* const USAGE = "plcopen CHART.gt OUT.xml";

int run_plcopen(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << "usage: kvq-tool " << USAGE << "\n";
        return TOOL_USAGE;
    }
    const std::unique_ptr<tpen_fichier> chart = read_tool_chart("plcopen", args[0]);
    if (!chart) return TOOL_FAILED;
    std::vector<std::string> notes;
    const bool written = exporte_plcopen(*chart, args[1], notes);
    for (const std::string& n : notes) std::cerr << "kvq-tool plcopen: " << n << "\n";
    if (!written) {
        std::cerr << "kvq-tool plcopen: cannot write '" << args[1] << "'\n";
        return TOOL_FAILED;
    }
    return TOOL_OK;
}

const tool_command_registration registration({"plcopen", USAGE, run_plcopen});
}  // namespace
