// kvq-tool check IN.gt: the verification report of a chart on stdout.
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "check/verification_report.h"
#include "gtfile/gt_reader.h"
#include "model/gt_norm.h"
#include "tools/tool_command.h"

namespace {

// Reads the chart for the command; nullptr, with the reason on stderr, when
// the file cannot be opened or is not a valid chart. The reader's trace of
// reductions and skipped characters is not wanted here and is discarded.
std::unique_ptr<tpen_fichier> read_chart(const std::string& command, const std::string& path) {
    struct discard_buffer : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
    } discard;
    std::ostream trace(&discard);
    bool opened = false;
    std::unique_ptr<tpen_fichier> chart = read_gt_file(path, trace, 0, opened);
    if (!opened)
        std::cerr << "kvq-tool " << command << ": cannot open '" << path << "'\n";
    else if (!chart)
        std::cerr << "kvq-tool " << command << ": '" << path << "' is not a valid chart\n";
    return chart;
}

int run_check(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: kvq-tool check IN.gt\n";
        return TOOL_USAGE;
    }
    const std::unique_ptr<tpen_fichier> chart = read_chart("check", args[0]);
    if (!chart) return TOOL_USAGE;

    const std::string report = verification_report(*chart);
    std::cout << report;
    if (report.empty() || report.back() != '\n') std::cout << '\n';
    std::cout.flush();
    return report == "No error detected ..." ? TOOL_OK : TOOL_FAILED;
}

const tool_command_registration registration(
    {"check", "check IN.gt", run_check});

}  // namespace
