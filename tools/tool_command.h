// Subcommands of kvq-tool. Each subcommand lives in its own file and
// registers itself with a static tool_command_registration: its name, its
// kind, the words it takes and the function that runs it. One parser reads
// every call from that declaration (tool_options.cpp), and the usage line is
// made from it, so every subcommand treats "-", "--" and options alike:
// - "-" names the standard input where a file is read and the standard
//   output where a file is written;
// - "--" ends the options: every word after it is an operand;
// - an option is a word that starts with "-" (but "-" alone); one that the
//   subcommand does not declare is a usage error, as is one given twice, a
//   value missing or a value given to a flag; a value follows its option as
//   the next word or after "=" (--trace=FILE);
// - --help prints the subcommand's usage line on the standard output.
#ifndef KVQ_TOOLS_TOOL_COMMAND_H
#define KVQ_TOOLS_TOOL_COMMAND_H

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class tpen_fichier;
class standard_streams;

// The two kinds of subcommand, and what their exit statuses mean:
// - an action (rewrite, pdf) does something: 0 done, 1 failed (an unreadable
//   chart included), 2 usage error;
// - a verdict (check, expr) answers a question, as diff and grep do:
//   0 passes, 1 fails, 2 trouble (an unreadable chart or a usage error).
enum class tool_kind { action, verdict };

// How a run of a subcommand ended; tool_exit_status turns it into the exit
// status that the subcommand's kind gives it.
enum class tool_outcome {
    success,     // done, or the verdict passes
    failure,     // could not be done, or the verdict fails
    unreadable,  // the chart cannot be opened or is not a valid chart
    trouble,     // what was asked could not be given: an output cannot be written
    usage_error  // the words of the call are wrong
};

int tool_exit_status(tool_kind kind, tool_outcome outcome);

// What a word of a call stands for.
enum class tool_word {
    chart,     // a chart file, read
    plcopen,   // a PLCopen XML file, read
    scenario,  // a scenario, read
    output,    // a file written
    text       // a word taken as it is
};

// True for the words that name a file read.
bool is_input(tool_word word);

struct tool_operand {
    std::string name;  // as the usage line shows it: IN.gt, "TEXT", portrait|landscape|real
    tool_word word;
    bool optional = false;  // only the last operands may be optional
};

struct tool_option {
    std::string name;            // --trace
    std::string value;           // the value's name in the usage line (FILE); empty for a flag
    std::string value_needed;    // what a missing value is called: "a file name"
    tool_word word = tool_word::text;  // what the value stands for
};

struct tool_call;

struct tool_command {
    std::string name;
    tool_kind kind;
    std::vector<tool_operand> operands;
    std::vector<tool_option> options;
    std::string expects;  // what a wrong number of operands is told: "expects a chart and a scenario"
    tool_outcome (*run)(const tool_call& call);
    // More for --help, after the exit statuses: a titled block of lines
    // ending in a line break; nullptr when the usage line says it all.
    const char* help = nullptr;

    // One line, after "kvq-tool ": the name, the operands (optional ones in
    // brackets), then each option in brackets.
    std::string usage() const;
};

// One run of a subcommand: its words as the parser read them, the messages
// every subcommand gives the same way ("kvq-tool NAME: ..." on stderr), and
// the files it reads and writes, "-" included.
struct tool_call {
    const tool_command& command;
    std::vector<std::string> operands;
    std::map<std::string, std::string> options;  // option name -> value ("" for a flag)
    standard_streams& streams;

    bool has(const std::string& option) const { return options.count(option) != 0; }

    // Writes one message line on stderr: "kvq-tool NAME: what".
    void say(const std::string& what) const;
    // Says what is wrong with the call and how to call the subcommand.
    tool_outcome usage_error(const std::string& why) const;
    // Reports a failure; returns tool_outcome::failure.
    tool_outcome failure(const std::string& why) const;
    // Reports that `what` ("'out.svg'", "the trace file 'log'") could not be
    // written, with the reason the writer left (last_write_failure).
    tool_outcome write_failure(const std::string& what) const;

    // The path a file word is read from or written to: the word itself, or
    // for "-" a private file that holds the standard input, or that goes to
    // the standard output once the subcommand ends.
    std::string input(const std::string& word) const;
    std::string output(const std::string& word) const;
    // How messages name a file word: 'path', or the standard stream.
    static std::string shown(const std::string& word, tool_word kind);
    // A reader's message about the file that `word` names, with the private
    // file that holds the standard input named as the user named it.
    std::string named_as_given(std::string message, const std::string& word) const;

    // Reads the chart named by `word`; nullptr, with the reason on stderr,
    // when the file cannot be opened or is not a valid chart. The reader's
    // trace goes to `trace` when given, and is dropped otherwise.
    std::unique_ptr<tpen_fichier> read_chart(const std::string& word,
                                             std::ostream* trace = nullptr) const;
    // Writes the chart, under its own module name, to the file `word`
    // names; success, or the write failure reported.
    tool_outcome write_chart(const tpen_fichier& chart, const std::string& word) const;
};

// Every subcommand, by name.
const std::map<std::string, tool_command>& tool_registry();

struct tool_command_registration {
    explicit tool_command_registration(const tool_command& command);
};

// Reads the words after a subcommand's name into `call`; on a usage error,
// returns false with the reason in `why`. `help` is set when --help is asked.
bool parse_tool_words(const std::vector<std::string>& words, tool_call& call, bool& help,
                      std::string& why);

#endif
