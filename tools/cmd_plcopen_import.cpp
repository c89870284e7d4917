// kvq-tool plcopen-import IN.xml OUT.gt [--pou NAME]: makes a chart of the
// first SFC body of a PLCopen TC6 XML 2.01 file (or of the POU named). The
// step numbering and everything changed or lost are listed on stderr, one
// line per element.
#include <iostream>

#include "interop/plcopen_import.h"
#include "tools/tool_command.h"

namespace {
const char* const USAGE = "plcopen-import IN.xml OUT.gt [--pou NAME]";

int run_plcopen_import(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::string pou;
    bool usage_ok = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pou" && i + 1 < args.size() && pou.empty()) pou = args[++i];
        else if (args[i].size() > 1 && args[i][0] == '-') usage_ok = false;
        else files.push_back(args[i]);
    }
    if (!usage_ok || files.size() != 2) {
        std::cerr << "usage: kvq-tool " << USAGE << "\n";
        return TOOL_USAGE;
    }

    const resultat_import r = importe_plcopen(files[0], pou);
    for (const std::string& n : r.notes) std::cerr << "kvq-tool plcopen-import: " << n << "\n";
    if (!r.chart) {
        std::cerr << "kvq-tool plcopen-import: '" << files[0] << "': " << r.erreur << "\n";
        return TOOL_FAILED;
    }
    if (!r.chart->put_gt(files[1], r.chart->mon_nom_module(), r.chart->ens_ident_etapes(),
                         r.chart->ens_ident_transitions())) {
        std::cerr << "kvq-tool plcopen-import: cannot write '" << files[1] << "'\n";
        return TOOL_FAILED;
    }
    return TOOL_OK;
}

const tool_command_registration registration({"plcopen-import", USAGE, run_plcopen_import});
}  // namespace
