// What every kvq-tool subcommand shares, checked over the registry of
// subcommands, so that one added later is held to it too: a missing or
// invalid input, an output that cannot be written and wrong words end with
// the status of the subcommand's kind and a message (wrong words with the
// usage line); "-" stands for the standard streams, "--" ends the options,
// --help prints the usage line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "tools/tool_command.h"

using namespace kvq_test;

namespace {

// The files and words each kind of word is given, and what an action ends
// with when the file read is missing or is not what it should be (a
// scenario is told apart as wrong words are).
struct word_samples {
    std::string good;
    std::string not_valid;  // an existing file that is not one of its kind
    int action_status;      // for a missing or not valid file
};

std::map<tool_word, word_samples> samples(const scratch_folder& dir) {
    write_file(dir / "scenario.txt", "\n");
    write_file(dir / "bad_scenario.txt", "no_such_input=1\n");
    return {
        {tool_word::chart, {source_file("examples/tank.gt"), fixture("truncated_chart.gt"), 1}},
        {tool_word::plcopen, {fixture("plcopen/branches.xml"), fixture("smallest_chart.gt"), 1}},
        {tool_word::scenario, {dir / "scenario.txt", dir / "bad_scenario.txt", 2}},
        {tool_word::text, {"a", "", 0}},
    };
}

// The extension an output is shown with in the usage line (OUT.pdf), which
// its writer gives the file.
std::string extension_of(const std::string& shown) {
    const std::size_t dot = shown.rfind('.');
    return dot == std::string::npos ? "" : shown.substr(dot);
}

// One subcommand's calls, made from its declaration.
struct calls {
    const tool_command& command;
    std::map<tool_word, word_samples> sample;
    std::string folder;

    // The required operands, each given a good sample; outputs go to
    // `folder`, named after their place.
    std::vector<std::string> good() const {
        std::vector<std::string> words{command.name};
        for (std::size_t i = 0; i < command.operands.size(); ++i) {
            const tool_operand& o = command.operands[i];
            if (o.optional) continue;
            words.push_back(o.word == tool_word::output
                                ? folder + "/out" + std::to_string(i) + extension_of(o.name)
                                : sample.at(o.word).good);
        }
        return words;
    }
    // The outputs the good call writes.
    std::vector<std::string> outputs() const {
        std::vector<std::string> paths;
        const std::vector<std::string> words = good();
        for (std::size_t i = 0, w = 1; i < command.operands.size(); ++i) {
            if (command.operands[i].optional) continue;
            if (command.operands[i].word == tool_word::output) paths.push_back(words[w]);
            ++w;
        }
        return paths;
    }
    // The good call with operand `i` (counted among the words after the
    // name) replaced.
    std::vector<std::string> with(std::size_t i, const std::string& word) const {
        std::vector<std::string> words = good();
        words[i + 1] = word;
        return words;
    }
    int status_for(int action_status) const {
        return command.kind == tool_kind::verdict ? 2 : action_status;
    }
};

// The bytes of an output, its time of creation (a PLCopen export stamps
// one) set aside, so that two runs compare.
std::string unstamped(std::string bytes) {
    return std::regex_replace(bytes, std::regex("creationDateTime=\"[^\"]*\""), "creationDateTime=\"\"");
}

std::string call_text(const std::vector<std::string>& words) {
    std::string text = "kvq-tool";
    for (const std::string& w : words) text += " " + w;
    return text;
}

// Nothing that a refused call could have written exists.
void expect_nothing_written(const scratch_folder& dir, const std::string& call) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("out", 0) != 0 && name.rfind("trace", 0) != 0)
            << call << " left " << name;
    }
}

void expect_usage_error(const tool_command& command, const std::vector<std::string>& words,
                        const std::string& why) {
    const run_result r = run_tool(words);
    const std::string call = call_text(words);
    EXPECT_EQ(r.status, 2) << call;
    EXPECT_EQ(r.out, "") << call;
    EXPECT_EQ(r.err, "kvq-tool " + command.name + ": " + why + "\nusage: kvq-tool " + command.usage() + "\n")
        << call;
}

class ToolCommand : public testing::TestWithParam<std::string> {
protected:
    const tool_command& command = tool_registry().at(GetParam());
    scratch_folder dir{"tool_command"};
    calls call{command, samples(dir), dir.path()};
};

std::vector<std::string> command_names() {
    std::vector<std::string> names;
    for (const auto& entry : tool_registry()) names.push_back(entry.first);
    return names;
}

}  // namespace

TEST(ToolRegistry, EverySubcommandDeclaresWordsTheContractKnows) {
    ASSERT_FALSE(tool_registry().empty());
    scratch_folder dir("tool_command");
    const auto known = samples(dir);
    for (const auto& entry : tool_registry()) {
        bool optional_seen = false;
        for (const tool_operand& o : entry.second.operands) {
            EXPECT_TRUE(o.word == tool_word::output || known.count(o.word)) << entry.first << " " << o.name;
            EXPECT_FALSE(optional_seen && !o.optional) << entry.first << ": an optional operand before " << o.name;
            optional_seen = optional_seen || o.optional;
        }
        for (const tool_option& o : entry.second.options) {
            EXPECT_EQ(o.name.rfind("--", 0), 0u) << entry.first << " " << o.name;
            EXPECT_EQ(o.value.empty(), o.value_needed.empty()) << entry.first << " " << o.name;
        }
    }
}

TEST_P(ToolCommand, GoodCallSucceeds) {
    const run_result r = run_tool(call.good());
    if (command.kind == tool_kind::action) {
        EXPECT_EQ(r.status, 0) << call_text(call.good()) << "\n" << r.err;
        for (const std::string& out : call.outputs()) EXPECT_NE(slurp(out), "") << out;
    } else {
        EXPECT_TRUE(r.status == 0 || r.status == 1) << call_text(call.good()) << "\n" << r.err;
        EXPECT_NE(r.out, "");
    }
}

TEST_P(ToolCommand, MissingOrInvalidInputsFail) {
    for (std::size_t i = 0; i < command.operands.size(); ++i) {
        const tool_operand& o = command.operands[i];
        if (o.optional || !is_input(o.word)) continue;
        const word_samples& s = call.sample.at(o.word);
        for (const std::string& bad : {dir / ("missing" + extension_of(o.name)), s.not_valid}) {
            const std::vector<std::string> words = call.with(i, bad);
            const run_result r = run_tool(words);
            EXPECT_EQ(r.status, call.status_for(s.action_status)) << call_text(words);
            EXPECT_EQ(r.out, "") << call_text(words);
            EXPECT_NE(r.err.find(bad), std::string::npos) << "the message names the file\n" << r.err;
            expect_nothing_written(dir, call_text(words));
        }
    }
}

TEST_P(ToolCommand, UnwritableOutputsFail) {
    const std::string nowhere = dir / "no/such/folder/out";
    std::vector<std::vector<std::string>> refused;
    for (std::size_t i = 0; i < command.operands.size(); ++i)
        if (!command.operands[i].optional && command.operands[i].word == tool_word::output)
            refused.push_back(call.with(i, nowhere + extension_of(command.operands[i].name)));
    for (const tool_option& o : command.options)
        if (o.word == tool_word::output) {
            std::vector<std::string> words = call.good();
            words.insert(words.end(), {o.name, nowhere});
            refused.push_back(words);
        }
    for (const std::vector<std::string>& words : refused) {
        const run_result r = run_tool(words);
        EXPECT_EQ(r.status, 1) << call_text(words);
        EXPECT_EQ(r.out, "") << call_text(words);
        EXPECT_NE(r.err.find("kvq-tool " + command.name + ": cannot write "), std::string::npos)
            << call_text(words) << "\n" << r.err;
        EXPECT_NE(r.err.find(nowhere), std::string::npos) << "the message names the file\n" << r.err;
        EXPECT_NE(r.err.find(": No such file or directory\n"), std::string::npos) << "the message says why\n" << r.err;
        expect_nothing_written(dir, call_text(words));
    }
}

TEST_P(ToolCommand, WrongWordsAreUsageErrorsWithTheUsageLine) {
    const std::vector<std::string> good = call.good();
    expect_usage_error(command, {command.name}, command.expects);
    std::vector<std::string> words = good;
    for (std::size_t i = good.size() - 1; i <= command.operands.size(); ++i) words.push_back("extra");
    expect_usage_error(command, words, command.expects);
    for (const std::string unknown : {"--no-such-option", "-x", "--no-such-option=1"}) {
        words = good;
        words.insert(words.begin() + 1, unknown);
        expect_usage_error(command, words, "unknown option '" + unknown + "'");
    }
    for (const tool_option& o : command.options) {
        const std::string value = o.value.empty() ? "" : dir / "value";
        words = good;
        words.push_back(o.value.empty() ? o.name : o.name + "=" + value);
        words.push_back(o.value.empty() ? o.name : o.name + "=" + value);
        expect_usage_error(command, words, o.name + " given twice");
        if (o.value.empty()) {
            words = good;
            words.push_back(o.name + "=1");
            expect_usage_error(command, words, o.name + " takes no value");
        } else {
            for (const std::vector<std::string>& tail : {std::vector<std::string>{o.name}, {o.name + "="}}) {
                words = good;
                words.insert(words.end(), tail.begin(), tail.end());
                expect_usage_error(command, words, o.name + " needs " + o.value_needed);
            }
        }
    }
    expect_nothing_written(dir, command.name);
}

TEST_P(ToolCommand, HelpPrintsTheUsageLine) {
    std::vector<std::string> words = call.good();
    words.push_back("--help");
    const run_result r = run_tool(words);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "usage: kvq-tool " + command.usage() + "\n");
    EXPECT_EQ(r.err, "");
    expect_nothing_written(dir, command.name);
}

// A write that fails part way, as on a full disk, fails the call and leaves
// the file that was there whole, with no temporary file beside it.
TEST_P(ToolCommand, AFailedWriteKeepsThePreviousFile) {
    std::vector<std::vector<std::string>> calls_writing;
    std::vector<std::string> targets;
    for (const std::string& out : call.outputs()) {
        calls_writing.push_back(call.good());
        targets.push_back(out);
    }
    for (const tool_option& o : command.options)
        if (o.word == tool_word::output) {
            std::vector<std::string> words = call.good();
            words.insert(words.end(), {o.name, dir / "trace"});
            calls_writing.push_back(words);
            targets.push_back(dir / "trace");
        }
    for (std::size_t k = 0; k < calls_writing.size(); ++k) {
        const std::vector<std::string> before = entries(dir.path());
        for (const std::string& t : targets) write_file(t, "previous\n");
        // Files may not grow beyond 512 bytes, which every output does; the
        // signal such a write raises is left as it comes, to kvq-tool.
        std::vector<std::string> argv{"sh", "-c", "ulimit -f 1 && exec \"$@\"", "sh", KVQ_TOOL};
        argv.insert(argv.end(), calls_writing[k].begin(), calls_writing[k].end());
        const run_result r = run_program(argv);
        EXPECT_EQ(r.status, 1) << call_text(calls_writing[k]);
        EXPECT_NE(r.err.find("kvq-tool " + command.name + ": cannot write "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(targets[k]), std::string::npos) << "the message names the file\n" << r.err;
        EXPECT_NE(r.err.find(": File too large\n"), std::string::npos) << "the message says why\n" << r.err;
        EXPECT_EQ(slurp(targets[k]), "previous\n") << call_text(calls_writing[k]);
        std::vector<std::string> after = entries(dir.path());
        for (const std::string& t : targets) after.erase(std::remove(after.begin(), after.end(), std::filesystem::path(t).filename().string()), after.end());
        EXPECT_EQ(after, before) << call_text(calls_writing[k]);
        for (const std::string& t : targets) std::filesystem::remove(t);
    }
}

// "--" ends the options: the words after it are operands, files whose names
// begin with "-" included.
TEST_P(ToolCommand, DoubleDashEndsTheOptions) {
    const run_result plain = run_tool(call.good());
    std::vector<std::string> words = call.good();
    words.insert(words.begin() + 1, "--");
    const run_result ended = run_tool(words);
    EXPECT_EQ(ended.status, plain.status);
    EXPECT_EQ(ended.out, plain.out);

    // Every file named "-in0.gt", "-out1.pdf"..., run in the scratch folder.
    words = call.good();
    std::vector<std::string> dashed_outputs;
    for (std::size_t i = 0; i < command.operands.size(); ++i) {
        const tool_operand& o = command.operands[i];
        if (o.optional || o.word == tool_word::text) continue;
        const std::string name = (is_input(o.word) ? "-in" : "-out") + std::to_string(i) + extension_of(o.name);
        if (is_input(o.word)) std::filesystem::copy_file(call.sample.at(o.word).good, dir / name);
        else dashed_outputs.push_back(dir / name);
        words[i + 1] = name;
    }
    words.insert(words.begin() + 1, "--");
    const run_result r = run_tool(words, "", dir.path());
    EXPECT_EQ(r.status, plain.status) << call_text(words) << "\n" << r.err;
    EXPECT_EQ(r.out, plain.out) << call_text(words);
    for (const std::string& out : dashed_outputs) EXPECT_TRUE(std::filesystem::exists(out)) << out;
}

// "-" reads the standard input where a file is read and writes the standard
// output where a file is written, giving what the file would have given.
TEST_P(ToolCommand, DashStandsForTheStandardStreams) {
    const run_result plain = run_tool(call.good());
    const std::vector<std::string> outputs = call.outputs();
    std::vector<std::string> written;
    for (const std::string& out : outputs) written.push_back(unstamped(slurp(out)));

    for (std::size_t i = 0; i < command.operands.size(); ++i) {
        const tool_operand& o = command.operands[i];
        if (o.optional) continue;
        if (is_input(o.word)) {
            const std::vector<std::string> words = call.with(i, "-");
            const run_result r = run_tool(words, slurp(call.sample.at(o.word).good));
            EXPECT_EQ(r.status, plain.status) << call_text(words) << "\n" << r.err;
            EXPECT_EQ(r.out, plain.out) << call_text(words);
            for (std::size_t k = 0; k < outputs.size(); ++k)
                EXPECT_EQ(unstamped(slurp(outputs[k])), written[k]) << call_text(words);
        } else if (o.word == tool_word::output) {
            const std::vector<std::string> words = call.with(i, "-");
            const run_result r = run_tool(words);
            EXPECT_EQ(r.status, plain.status) << call_text(words) << "\n" << r.err;
            const std::vector<std::string> good = call.good();
            EXPECT_EQ(unstamped(r.out), unstamped(slurp(good[i + 1]))) << call_text(words);
        }
    }
}

TEST_P(ToolCommand, DashStandsForEachStandardStreamOnce) {
    std::vector<std::size_t> inputs, outputs;
    for (std::size_t i = 0; i < command.operands.size(); ++i) {
        if (command.operands[i].optional) continue;
        if (is_input(command.operands[i].word)) inputs.push_back(i);
        if (command.operands[i].word == tool_word::output) outputs.push_back(i);
    }
    std::vector<std::string> words = call.good();
    if (inputs.size() > 1) {
        for (std::size_t i : inputs) words[i + 1] = "-";
        expect_usage_error(command, words, "the standard input (-) can be read once only");
    }
    for (const tool_option& o : command.options)
        if (o.word == tool_word::output && !outputs.empty()) {
            words = call.with(outputs[0], "-");
            words.insert(words.end(), {o.name, "-"});
            expect_usage_error(command, words, "the standard output (-) can be written once only");
        }
}

INSTANTIATE_TEST_SUITE_P(EverySubcommand, ToolCommand, testing::ValuesIn(command_names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A standard input that is a regular file is read in place; one that is not
// is kept in a private folder, which goes when the call ends.
TEST(ToolStandardStreams, InputFromAFileOrAPipe) {
    const scratch_folder dir("tool_streams");
    const std::string chart = source_file("examples/tank.gt");
    const run_result from_file =
        run_program({"sh", "-c", "exec \"$0\" rewrite - - < \"$1\"", KVQ_TOOL, chart});
    EXPECT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(from_file.out, slurp(chart));

    const run_result from_pipe =
        run_program({"env", "TMPDIR=" + dir.path(), KVQ_TOOL, "rewrite", "-", "-"}, slurp(chart));
    EXPECT_EQ(from_pipe.status, 0) << from_pipe.err;
    EXPECT_EQ(from_pipe.out, slurp(chart));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    const run_result empty = run_tool({"check", "-"});
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "syntax error, unexpected $end, expecting NAME\n"
                         "kvq-tool check: the standard input is not a valid chart\n");
}

// A standard output that cannot take what is written is a failure of an
// action, and trouble for a verdict.
TEST(ToolStandardStreams, AFullStandardOutputIsReported) {
    const std::string chart = source_file("examples/tank.gt");
    const struct {
        std::vector<std::string> words;
        int status;
        std::string err;
    } cases[] = {
        {{"rewrite", chart, "-"}, 1, "kvq-tool rewrite: cannot write the standard output: No space left on device\n"},
        {{"svg", chart, "-"}, 1, "kvq-tool svg: cannot write the standard output: No space left on device\n"},
        {{"check", chart}, 2, "kvq-tool check: cannot write the standard output\n"},
        {{"play", chart, "/dev/null"}, 1, "kvq-tool play: cannot write the standard output\n"},
        {{"--help"}, 1, "kvq-tool: cannot write the standard output\n"},
        {{"check", "--help"}, 2, "kvq-tool check: cannot write the standard output\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{"sh", "-c", "exec \"$@\" >/dev/full", "sh", KVQ_TOOL};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        const run_result r = run_program(argv);
        EXPECT_EQ(r.status, c.status) << c.words[0];
        // The checker's trace comes first on stderr; the message is last.
        EXPECT_GE(r.err.size(), c.err.size()) << c.words[0];
        EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), c.err.size())), c.err) << c.words[0];
    }
}
