// kvq-tool arrange IN.gt OUT.gt: lays a chart out afresh (steps,
// transitions and links) and writes it under its own module name.
#include <memory>

#include "layout/arrange.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_arrange(const tool_call& call) {
    const std::vector<std::string>& files = call.operands;
    const std::unique_ptr<tpen_fichier> chart = call.read_chart(files[0]);
    if (!chart) return tool_outcome::unreadable;
    if (!arrange_chart(*chart)) return call.failure("the layout engine (Graphviz dot) could not be run");
    return call.write_chart(*chart, files[1]);
}

const tool_command_registration registration(
    {"arrange",
     tool_kind::action,
     {{"IN.gt", tool_word::chart}, {"OUT.gt", tool_word::output}},
     {},
     "expects an input and an output file",
     run_arrange});

}  // namespace
