// kvq-tool svg CHART.gt OUT.svg: draws a chart as a standalone SVG image, as
// the PDF export draws it.
#include <memory>

#include "interop/chart_svg.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_svg(const tool_call& call) {
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(call.operands[0]);
    if (!chart) return tool_outcome::unreadable;
    if (!exporte_svg(*chart, call.output(call.operands[1])))
        return call.write_failure(call.shown(call.operands[1], tool_word::output));
    return tool_outcome::success;
}

const tool_command_registration registration(
    {"svg", tool_kind::action, {{"CHART.gt", tool_word::chart}, {"OUT.svg", tool_word::output}}, {},
     "expects a chart and an output file", run_svg});

}  // namespace
