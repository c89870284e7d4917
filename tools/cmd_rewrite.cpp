// kvq-tool rewrite IN.gt OUT.gt [--trace FILE]: reads a chart and writes it
// back under its own module name, every step and transition included.
#include <memory>
#include <ostream>
#include <string>

#include "model/gt_norm.h"
#include "support/background_crlf_file.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_rewrite(const tool_call& call) {
    const std::vector<std::string>& files = call.operands;
    const bool with_trace = call.has("--trace");
    const std::string trace_word = with_trace ? call.options.at("--trace") : "";

    background_crlf_file trace_file;
    if (with_trace && !trace_file.open(call.output(trace_word)))
        return call.write_failure("the trace file " + call.shown(trace_word, tool_word::output));
    std::ostream trace(&trace_file);

    const std::unique_ptr<tpen_fichier> chart =
        call.read_chart(files[0], with_trace ? &trace : nullptr);
    // The trace is put in place whole, or not at all; then the chart is not
    // written either.
    if (with_trace && !trace_file.close())
        return call.write_failure("the trace file " + call.shown(trace_word, tool_word::output));
    if (!chart) return tool_outcome::unreadable;
    return call.write_chart(*chart, files[1]);
}

const tool_command_registration registration(
    {"rewrite",
     tool_kind::action,
     {{"IN.gt", tool_word::chart}, {"OUT.gt", tool_word::output}},
     {{"--trace", "FILE", "a file name", tool_word::output}},
     "expects an input and an output file",
     run_rewrite});

}  // namespace
