// kvq-tool plcopen CHART.gt OUT.xml: exports a chart as a PLCopen TC6 XML
// 2.01 project. What other tools will not see in full is listed on stderr,
// one line per element.
#include <memory>

#include "interop/plcopen_export.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_plcopen(const tool_call& call) {
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(call.operands[0]);
    if (!chart) return tool_outcome::unreadable;
    std::vector<std::string> notes;
    const bool written = exporte_plcopen(*chart, call.output(call.operands[1]), notes);
    for (const std::string& n : notes) call.say(n);
    if (!written) return call.write_failure(call.shown(call.operands[1], tool_word::output));
    return tool_outcome::success;
}

const tool_command_registration registration(
    {"plcopen", tool_kind::action, {{"CHART.gt", tool_word::chart}, {"OUT.xml", tool_word::output}}, {},
     "expects a chart and an output file", run_plcopen});

}  // namespace
