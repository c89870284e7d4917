// The one reader of a subcommand's words, from the subcommand's declaration.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/tool_command.h"

namespace {
// Looks an option up by its exact declared name, which the parser takes as the part of the word
// before any "="; nullptr when the subcommand does not declare it.
const tool_option* find_option(const tool_command& command, const std::string& name) {
    for (const tool_option& o : command.options)
        if (o.name == name) return &o;
    return nullptr;
}

// "-" alone fails this test and so is kept as an operand; "--" passes and is caught by the parser
// before any lookup.
bool is_option(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// "-" may stand for the standard input, or the standard output, once.
bool standard_streams_once(const tool_call& call, std::string& why) {
    // Counts "-" among the operands and the option values by what each stands for; text and output
    // words never count as inputs, and only output words count as outputs.
    int inputs = 0, outputs = 0;
    auto count = [&](const std::string& value, tool_word word) {
        if (value != "-") return;
        if (is_input(word)) ++inputs;
        if (word == tool_word::output) ++outputs;
    };
    // The parser calls this only after the operand count fits, so operand i always has a declared
    // operand i.
    for (std::size_t i = 0; i < call.operands.size(); ++i)
        count(call.operands[i], call.command.operands[i].word);
    // Every key in call.options was accepted by find_option while parsing, so this lookup is never
    // null.
    for (const auto& given : call.options)
        count(given.second, find_option(call.command, given.first)->word);
    // When both streams are used twice, only the input's message is given.
    if (inputs > 1) why = "the standard input (-) can be read once only";
    else if (outputs > 1) why = "the standard output (-) can be written once only";
    return inputs <= 1 && outputs <= 1;
}
}  // namespace

bool is_input(tool_word word) {
    return word == tool_word::chart || word == tool_word::plcopen || word == tool_word::scenario;
}

// Operands and options in declaration order; for example operands IN.gt and an optional OUT, an
// option --trace with value FILE and a flag --quiet give "name IN.gt [OUT] [--trace FILE]
// [--quiet]".
std::string tool_command::usage() const {
    std::string line = name;
    for (const tool_operand& o : operands) line += o.optional ? " [" + o.name + "]" : " " + o.name;
    for (const tool_option& o : options) line += " [" + o.name + (o.value.empty() ? "" : " " + o.value) + "]";
    return line;
}

bool parse_tool_words(const std::vector<std::string>& words, tool_call& call, bool& help,
                      std::string& why) {
    // --help returns at once, so the words after it, and the operand count, are not checked.
    help = false;
    bool options_ended = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // After "--", every word is an operand, "--help" and a second "--" included.
        if (options_ended || !is_option(word)) {
            call.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        // Only the exact word; "--help=x" goes on to the lookup like any other option.
        if (word == "--help") {
            help = true;
            return true;
        }
        // Without "=", equals is npos and substr keeps the whole word as the name.
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const tool_option* option = find_option(call.command, name);
        if (!option) {
            why = "unknown option '" + word + "'";
            return false;
        }
        // Checked by name, so "--trace=a --trace b" is refused too.
        if (call.has(name)) {
            why = name + " given twice";
            return false;
        }
        std::string value;
        if (option->value.empty()) {
            if (equals != std::string::npos) {
                why = name + " takes no value";
                return false;
            }
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken even when it starts with "-": "--trace --help" gives --trace
            // the value "--help".
            value = words[++i];
        }
        // A value missing at the end of the call, or given empty.
        if (!option->value.empty() && value.empty()) {
            why = name + " needs " + option->value_needed;
            return false;
        }
        // A flag is stored with the value "".
        call.options[name] = value;
    }
    // Operands are matched by position, which is why only the last ones may be optional: three
    // declared with the last optional give least 2 and most 3.
    const std::size_t most = call.command.operands.size();
    const std::size_t least = static_cast<std::size_t>(
        std::count_if(call.command.operands.begin(), call.command.operands.end(),
                      [](const tool_operand& o) { return !o.optional; }));
    if (call.operands.size() < least || call.operands.size() > most) {
        why = call.command.expects;
        return false;
    }
    return standard_streams_once(call, why);
}
