// kvq-tool pdf IN.gt OUT.pdf [portrait|landscape|real]: reads a chart and
// exports it as a one-page PDF document (portrait by default). As in the
// editor, the output's extension is replaced by ".pdf".
#include <memory>
#include <string>

#include "model/gt_norm.h"
#include "support/Stringpp.h"
#include "tools/tool_command.h"

namespace {

tool_outcome run_pdf(const tool_call& call) {
    const std::vector<std::string>& args = call.operands;
    int format = 0;
    if (args.size() == 3) {
        if (args[2] == "portrait") format = 0;
        else if (args[2] == "landscape") format = 1;
        else if (args[2] == "real") format = 2;
        else return call.usage_error("unknown format '" + args[2] + "'");
    }

    const std::unique_ptr<tpen_fichier> chart = call.read_chart(args[0]);
    if (!chart) return tool_outcome::unreadable;
    if (!chart->put_pdf(call.output(args[1]), format))
        return call.write_failure((args[1] == "-" ? call.shown(args[1], tool_word::output)
                                                              : "'" + supress_filename_extension(args[1]) + ".pdf'"));
    return tool_outcome::success;
}

const tool_command_registration registration(
    {"pdf",
     tool_kind::action,
     {{"IN.gt", tool_word::chart}, {"OUT.pdf", tool_word::output}, {"portrait|landscape|real", tool_word::text, true}},
     {},
     "expects an input file, an output file and an optional format",
     run_pdf});

}  // namespace
