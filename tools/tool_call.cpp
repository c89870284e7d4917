// What every kvq-tool subcommand does the same way: its messages, its files
// ("-" included), reading its chart, and the exit status of its outcome.
#include <iostream>
#include <ostream>
#include <streambuf>

#include "gtfile/gt_reader.h"
#include "support/large_heap.h"
#include "support/safe_write.h"
#include "tools/standard_streams.h"
#include "tools/tool_command.h"

// For a verdict, unreadable and trouble give 2, so that 1 means only that the property is false.
// For an action every failure gives 1. The last return covers a value outside the enumeration.
int tool_exit_status(tool_kind kind, tool_outcome outcome) {
    switch (outcome) {
        case tool_outcome::success:
            return 0;
        case tool_outcome::failure:
            return 1;
        case tool_outcome::unreadable:
        case tool_outcome::trouble:
            return kind == tool_kind::verdict ? 2 : 1;
        case tool_outcome::usage_error:
            return 2;
    }
    return 2;
}

// For example "kvq-tool play: MESSAGE".
void tool_call::say(const std::string& what) const {
    std::cerr << "kvq-tool " << command.name << ": " << what << "\n";
}

tool_outcome tool_call::usage_error(const std::string& why) const {
    say(why);
    std::cerr << "usage: kvq-tool " << command.usage() << "\n";
    return tool_outcome::usage_error;
}

tool_outcome tool_call::failure(const std::string& why) const {
    say(why);
    return tool_outcome::failure;
}

// The reason is appended only when one is known, for example "cannot write 'out.gt': REASON".
tool_outcome tool_call::write_failure(const std::string& what) const {
    const std::string& why = last_write_failure();
    return failure("cannot write " + what + (why.empty() ? "" : ": " + why));
}

// The reason is dropped: an empty path makes the reader fail to open it, and that is reported as
// "cannot open".
std::string tool_call::input(const std::string& word) const {
    std::string unused;
    return word == "-" ? streams.input(unused) : word;
}

// The suffix comes from the name of the last output operand that holds a dot. For example, pdf's
// "OUT.pdf" gives ".pdf", so the file becomes "standard output.pdf". A name without a dot gives no
// suffix.
std::string tool_call::output(const std::string& word) const {
    if (word != "-") return word;
    // The private file takes the extension the subcommand's output is shown
    // with (OUT.pdf), which is the one its writer gives it.
    std::string suffix;
    for (const tool_operand& o : command.operands)
        if (o.word == tool_word::output) {
            const std::size_t dot = o.name.rfind('.');
            if (dot != std::string::npos) suffix = o.name.substr(dot);
        }
    return streams.output(suffix);
}

std::string tool_call::shown(const std::string& word, tool_word kind) {
    if (word != "-") return "'" + word + "'";
    return kind == tool_word::output ? "the standard output" : "the standard input";
}

// The quoted path is replaced first, by "the standard input", and only then the bare path, by "-".
// In the other order a quoted path would come out as '-'. Each search resumes after the
// replacement, so the text put in is never scanned again.
std::string tool_call::named_as_given(std::string message, const std::string& word) const {
    if (word != "-") return message;
    const std::string path = input(word);
    const auto replace_all = [&message](const std::string& from, const std::string& to) {
        for (std::size_t at = message.find(from); at != std::string::npos; at = message.find(from, at + to.size()))
            message.replace(at, from.size(), to);
    };
    replace_all("'" + path + "'", shown(word, tool_word::plcopen));
    replace_all(path, word);
    return message;
}

std::unique_ptr<tpen_fichier> tool_call::read_chart(const std::string& word,
                                                    std::ostream* trace) const {
    // Without a trace, the reader's reductions and skipped characters are dropped.
    struct discard_buffer : std::streambuf {
        // Returning not_eof reports success, so everything written is accepted and thrown away.
        int overflow(int c) override { return traits_type::not_eof(c); }
    } discard;
    std::ostream dropped(&discard);
    kvq::prepare_heap_for_large_charts();
    bool opened = false;
    // The trace level is 1 with a trace and 0 without.
    std::unique_ptr<tpen_fichier> chart =
        read_gt_file(input(word), trace ? *trace : dropped, trace ? 1 : 0, opened);
    // The `opened` flag tells a file that could not be opened from one that was read but is not a
    // valid chart. Either way a message is said, and the caller turns the null result into
    // unreadable.
    if (!opened)
        say("cannot open " + shown(word, tool_word::chart));
    else if (!chart)
        say(shown(word, tool_word::chart) + " is not a valid chart");
    return chart;
}

// The chart is written under its own module name, with its own step and transition identifiers.
tool_outcome tool_call::write_chart(const tpen_fichier& chart, const std::string& word) const {
    if (!chart.put_gt(output(word), chart.mon_nom_module(), chart.ens_ident_etapes(),
                      chart.ens_ident_transitions()))
        return write_failure(shown(word, tool_word::output));
    return tool_outcome::success;
}
