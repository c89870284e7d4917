// kvq-tool plcopen-import IN.xml OUT.gt [--pou NAME]: makes a chart of the
// first SFC body of a PLCopen TC6 XML 2.01 file (or of the POU named). The
// step numbering and everything changed or lost are listed on stderr, one
// line per element.
#include <iostream>

#include "interop/plcopen_import.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_plcopen_import(const tool_call& call) {
    std::vector<std::string> files;
    std::string pou;
    bool pou_given = false;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        const std::string& a = call.args[i];
        if (a == "--pou") {
            if (pou_given) return call.usage_error("--pou given twice");
            if (i + 1 >= call.args.size()) return call.usage_error("--pou needs a POU name");
            pou_given = true;
            pou = call.args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return call.usage_error("unknown option '" + a + "'");
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return call.usage_error("expects a PLCopen file and an output chart");

    const resultat_import r = importe_plcopen(files[0], pou);
    for (const std::string& n : r.notes) std::cerr << "kvq-tool plcopen-import: " << n << "\n";
    if (!r.chart) return call.failure("'" + files[0] + "': " + r.erreur);
    if (!r.chart->put_gt(files[1], r.chart->mon_nom_module(), r.chart->ens_ident_etapes(),
                         r.chart->ens_ident_transitions()))
        return call.failure("cannot write '" + files[1] + "'");
    return tool_outcome::success;
}

const tool_command_registration registration(
    {"plcopen-import", tool_kind::action, "plcopen-import IN.xml OUT.gt [--pou NAME]", run_plcopen_import});

}  // namespace
