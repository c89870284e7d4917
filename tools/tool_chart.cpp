// Reading the chart a kvq-tool subcommand works on.
#include <iostream>
#include <ostream>
#include <streambuf>

#include "gtfile/gt_reader.h"
#include "support/large_heap.h"
#include "tools/tool_command.h"

std::unique_ptr<tpen_fichier> read_tool_chart(const std::string& command, const std::string& path) {
    // The reader's trace of reductions and skipped characters is not wanted.
    struct discard_buffer : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
    } discard;
    std::ostream trace(&discard);
    kvq::prepare_heap_for_large_charts();
    bool opened = false;
    std::unique_ptr<tpen_fichier> chart = read_gt_file(path, trace, 0, opened);
    if (!opened)
        std::cerr << "kvq-tool " << command << ": cannot open '" << path << "'\n";
    else if (!chart)
        std::cerr << "kvq-tool " << command << ": '" << path << "' is not a valid chart\n";
    return chart;
}
