// kvq-tool plcopen-import IN.xml OUT.gt [--pou NAME]: makes a chart of the
// first SFC body of a PLCopen TC6 XML 2.01 file (or of the POU named). The
// step numbering and everything changed or lost are listed on stderr, one
// line per element.
#include "interop/plcopen_import.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_plcopen_import(const tool_call& call) {
    const std::vector<std::string>& files = call.operands;
    const std::string in = call.input(files[0]);
    const resultat_import r = importe_plcopen(in, call.has("--pou") ? call.options.at("--pou") : "");
    for (const std::string& n : r.notes) call.say(n);
    if (!r.chart)
        return call.failure(call.shown(files[0], tool_word::plcopen) + ": " +
                            call.named_as_given(r.erreur, files[0]));
    return call.write_chart(*r.chart, files[1]);
}

const tool_command_registration registration(
    {"plcopen-import",
     tool_kind::action,
     {{"IN.xml", tool_word::plcopen}, {"OUT.gt", tool_word::output}},
     {{"--pou", "NAME", "a POU name", tool_word::text}},
     "expects a PLCopen file and an output chart",
     run_plcopen_import});

}  // namespace
