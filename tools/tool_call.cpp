// What every kvq-tool subcommand does the same way: its messages, reading
// its chart, and the exit status of its outcome.
#include <iostream>
#include <ostream>
#include <streambuf>

#include "gtfile/gt_reader.h"
#include "support/large_heap.h"
#include "tools/tool_command.h"

int tool_exit_status(tool_kind kind, tool_outcome outcome) {
    switch (outcome) {
        case tool_outcome::success:
            return 0;
        case tool_outcome::failure:
            return 1;
        case tool_outcome::unreadable:
            return kind == tool_kind::verdict ? 2 : 1;
        case tool_outcome::usage_error:
            return 2;
    }
    return 2;
}

tool_outcome tool_call::usage_error(const std::string& why) const {
    std::cerr << "kvq-tool " << command.name << ": " << why << "\nusage: kvq-tool "
              << command.usage << "\n";
    return tool_outcome::usage_error;
}

tool_outcome tool_call::failure(const std::string& why) const {
    std::cerr << "kvq-tool " << command.name << ": " << why << "\n";
    return tool_outcome::failure;
}

std::unique_ptr<tpen_fichier> tool_call::read_chart(const std::string& path,
                                                    std::ostream* trace) const {
    // Without a trace, the reader's reductions and skipped characters are dropped.
    struct discard_buffer : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
    } discard;
    std::ostream dropped(&discard);
    kvq::prepare_heap_for_large_charts();
    bool opened = false;
    std::unique_ptr<tpen_fichier> chart =
        read_gt_file(path, trace ? *trace : dropped, trace ? 1 : 0, opened);
    if (!opened)
        std::cerr << "kvq-tool " << command.name << ": cannot open '" << path << "'\n";
    else if (!chart)
        std::cerr << "kvq-tool " << command.name << ": '" << path << "' is not a valid chart\n";
    return chart;
}
