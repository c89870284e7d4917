// kvq-tool svg CHART.gt OUT.svg: draws a chart as a standalone SVG image, as
// the PDF export draws it.
#include <iostream>
#include <memory>

#include "interop/chart_svg.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {
const char* const USAGE = "svg CHART.gt OUT.svg";

int run_svg(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << "usage: kvq-tool " << USAGE << "\n";
        return TOOL_USAGE;
    }
    const std::unique_ptr<tpen_fichier> chart = read_tool_chart("svg", args[0]);
    if (!chart) return TOOL_FAILED;
    if (!exporte_svg(*chart, args[1])) {
        std::cerr << "kvq-tool svg: cannot write '" << args[1] << "'\n";
        return TOOL_FAILED;
    }
    return TOOL_OK;
}

const tool_command_registration registration({"svg", USAGE, run_svg});
}  // namespace
