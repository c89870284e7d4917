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
    const std::vector<std::string>& args = call.args;
    std::vector<std::string> files;
    std::string trace_path;
    bool with_trace = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--trace") {
            if (with_trace) return call.usage_error("--trace given twice");
            if (i + 1 >= args.size()) return call.usage_error("--trace needs a file name");
            with_trace = true;
            trace_path = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return call.usage_error("unknown option '" + args[i] + "'");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) return call.usage_error("expects an input and an output file");

    background_crlf_file trace_file;
    if (with_trace && !trace_file.open(trace_path))
        return call.failure("cannot write the trace file '" + trace_path + "'");
    std::ostream trace(&trace_file);

    const std::unique_ptr<tpen_fichier> chart =
        call.read_chart(files[0], with_trace ? &trace : nullptr);
    if (!chart) return tool_outcome::unreadable;
    if (!chart->put_gt(files[1], chart->mon_nom_module(), chart->ens_ident_etapes(),
                       chart->ens_ident_transitions()))
        return call.failure("cannot write '" + files[1] + "'");
    return tool_outcome::success;
}

const tool_command_registration registration(
    {"rewrite", tool_kind::action, "rewrite IN.gt OUT.gt [--trace FILE]", run_rewrite});

}  // namespace
