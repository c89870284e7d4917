// kvq-tool svg CHART.gt OUT.svg: draws a chart as a standalone SVG image, as
// the PDF export draws it.
#include <memory>

#include "interop/chart_svg.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_svg(const tool_call& call) {
    if (call.args.size() != 2) return call.usage_error("expects a chart and an output file");
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(call.args[0]);
    if (!chart) return tool_outcome::unreadable;
    if (!exporte_svg(*chart, call.args[1])) return call.failure("cannot write '" + call.args[1] + "'");
    return tool_outcome::success;
}

const tool_command_registration registration({"svg", tool_kind::action, "svg CHART.gt OUT.svg", run_svg});

}  // namespace
