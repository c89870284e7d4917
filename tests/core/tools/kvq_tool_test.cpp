// kvq-tool's own words: --help, --version, and calls without a known
// subcommand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kvq_version.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

// The usage block the tool prints. The help output starts with it, and every call without a known
// subcommand writes it to the standard error right after its one-line reason, so both tests below
// compare against this one text.
const char* const USAGE_LINES =
    "usage:\n"
    "  kvq-tool arrange IN.gt OUT.gt\n"
    "  kvq-tool check IN.gt\n"
    "  kvq-tool expr IN.gt \"TEXT\"\n"
    "  kvq-tool pdf IN.gt OUT.pdf [portrait|landscape|real]\n"
    "  kvq-tool play CHART.gt SCENARIO [--rounds]\n"
    "  kvq-tool plcopen CHART.gt OUT.xml\n"
    "  kvq-tool plcopen-import IN.xml OUT.gt [--pou NAME]\n"
    "  kvq-tool rewrite IN.gt OUT.gt [--trace FILE]\n"
    "  kvq-tool svg CHART.gt OUT.svg\n"
    "  kvq-tool verify CHART.gt [--counterexamples DIR] [--max-states N]\n"
    "  kvq-tool --help\n"
    "  kvq-tool --version\n";

}  // namespace

// Only the text up to the exit-status rules is compared exactly. The receptivity and scenario
// sections after it are checked just for a few fragments, so their wording and examples may change
// without breaking this test.
TEST(KvqTool, HelpListsEverySubcommandAndTheExitStatusRule) {
    const run_result r = run_tool({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string statuses =
        std::string(USAGE_LINES) +
        "\n"
        "exit status:\n"
        "  actions (arrange, pdf, play, plcopen, plcopen-import, rewrite, svg): 0 success, 1 "
        "failure (an unreadable chart "
        "included), 2 usage error\n"
        "  verdicts (check, expr, verify): 0 passes, 1 fails, 2 trouble (an unreadable "
        "chart or a usage error)\n";
    // substr with a count past the end stops at the end, so an output shorter than expected fails
    // the comparison instead of throwing.
    EXPECT_EQ(r.out.substr(0, statuses.size()), statuses);
    // Then the forms of receptivities and scenarios, with examples.
    const std::string rest = r.out.substr(std::min(statuses.size(), r.out.size()));
    for (const char* words : {"\nreceptivities (expr, play):\n", "t1/V/t2", "3s/X2", "X2/5s",
                              "\nscenarios (play):", "@3s", "+500ms", "timer"})
        EXPECT_NE(rest.find(words), std::string::npos) << words << "\n" << rest;
}

// The version is the build's own, the one the project declares.
TEST(KvqTool, VersionComesFromTheProject) {
    const run_result r = run_tool({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // KVQ_VERSION must expand to a string literal, since it is joined to the neighbouring literals
    // at compile time.
    EXPECT_EQ(r.out, "kvq-tool " KVQ_VERSION "\n");
}

TEST(KvqTool, CallsWithoutAKnownSubcommandAreUsageErrors) {
    const struct {
        std::vector<std::string> words;
        const char* first_line;
    } cases[] = {
        {{}, "kvq-tool: a subcommand is needed\n"},
        {{"draw", "x.gt"}, "kvq-tool: unknown command 'draw'\n"},
        {{"--helpme"}, "kvq-tool: unknown command '--helpme'\n"},
        {{"-"}, "kvq-tool: unknown command '-'\n"},
        {{"--help", "check"}, "kvq-tool: --help takes no other word\n"},
        {{"--version", "2"}, "kvq-tool: --version takes no other word\n"},
    };
    // Each case, from no words at all to --help or --version followed by another word, must exit
    // with 2, leave the standard output empty and write its own reason followed by the whole usage
    // block.
    for (const auto& c : cases) {
        const run_result r = run_tool(c.words);
        EXPECT_EQ(r.status, 2) << c.first_line;
        EXPECT_EQ(r.err, std::string(c.first_line) + USAGE_LINES);
        EXPECT_EQ(r.out, "") << c.first_line;
    }
}
