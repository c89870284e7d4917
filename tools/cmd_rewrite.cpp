// kvq-tool rewrite IN.gt OUT.gt [--trace FILE]: reads a chart and writes it
// back under its own module name, every step and transition included.
#include <iostream>
#include <ostream>

#include "gtfile/gt_reader.h"
#include "support/background_crlf_file.h"
#include "tools/tool_command.h"

namespace {
const char* const USAGE = "rewrite IN.gt OUT.gt [--trace FILE]";

int usage_error(const std::string& why) {
    std::cerr << "kvq-tool rewrite: " << why << "\nusage: kvq-tool " << USAGE << "\n";
    return TOOL_USAGE;
}

int run_rewrite(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::string trace_path;
    bool with_trace = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--trace") {
            if (with_trace) return usage_error("--trace given twice");
            if (i + 1 >= args.size()) return usage_error("--trace needs a file name");
            with_trace = true;
            trace_path = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return usage_error("unknown option '" + args[i] + "'");
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2) return usage_error("expects an input and an output file");

    // Without --trace the file stays closed: skipped characters are dropped.
    background_crlf_file trace_file;
    if (with_trace && !trace_file.open(trace_path)) {
        std::cerr << "kvq-tool rewrite: cannot write the trace file '" << trace_path << "'\n";
        return TOOL_FAILED;
    }
    std::ostream trace(&trace_file);

    bool opened = false;
    std::unique_ptr<tpen_fichier> chart = read_gt_file(files[0], trace, with_trace ? 1 : 0, opened);
    if (!opened) {
        std::cerr << "kvq-tool rewrite: cannot open '" << files[0] << "'\n";
        return TOOL_FAILED;
    }
    if (!chart) {
        std::cerr << "kvq-tool rewrite: '" << files[0] << "' is not a valid chart\n";
        return TOOL_FAILED;
    }
    if (!chart->put_gt(files[1], chart->mon_nom_module(), chart->ens_ident_etapes(),
                       chart->ens_ident_transitions())) {
        std::cerr << "kvq-tool rewrite: cannot write '" << files[1] << "'\n";
        return TOOL_FAILED;
    }
    return TOOL_OK;
}

const tool_command_registration registration({"rewrite", USAGE, run_rewrite});
}  // namespace
