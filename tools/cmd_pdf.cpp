// kvq-tool pdf IN.gt OUT.pdf [portrait|landscape|real]: reads a chart and
// exports it as a one-page PDF document (portrait by default). As in the
// editor, the output's extension is replaced by ".pdf".
#include <iostream>
#include <memory>

#include "model/gt_norm.h"
#include "support/Stringpp.h"
#include "tools/tool_command.h"

namespace {
const char* const USAGE = "pdf IN.gt OUT.pdf [portrait|landscape|real]";

int usage_error(const std::string& why) {
    std::cerr << "kvq-tool pdf: " << why << "\nusage: kvq-tool " << USAGE << "\n";
    return TOOL_USAGE;
}

int run_pdf(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3)
        return usage_error("expects an input file, an output file and an optional format");
    int format = 0;
    if (args.size() == 3) {
        if (args[2] == "portrait") format = 0;
        else if (args[2] == "landscape") format = 1;
        else if (args[2] == "real") format = 2;
        else return usage_error("unknown format '" + args[2] + "'");
    }

    const std::unique_ptr<tpen_fichier> chart = read_tool_chart("pdf", args[0]);
    if (!chart) return TOOL_FAILED;
    if (!chart->put_pdf(args[1], format)) {
        std::cerr << "kvq-tool pdf: cannot write '" << supress_filename_extension(args[1])
                  << ".pdf'\n";
        return TOOL_FAILED;
    }
    return TOOL_OK;
}

const tool_command_registration registration({"pdf", USAGE, run_pdf});
}  // namespace
