// kvq-tool's own words: --help, --version, and calls without a known
// subcommand.
#include <gtest/gtest.h>

#include <string>

#include "kvq_version.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

const char* const USAGE_LINES =
    "usage:\n"
    "  kvq-tool check IN.gt\n"
    "  kvq-tool expr IN.gt \"TEXT\"\n"
    "  kvq-tool pdf IN.gt OUT.pdf [portrait|landscape|real]\n"
    "  kvq-tool play CHART.gt SCENARIO [--rounds]\n"
    "  kvq-tool plcopen CHART.gt OUT.xml\n"
    "  kvq-tool plcopen-import IN.xml OUT.gt [--pou NAME]\n"
    "  kvq-tool rewrite IN.gt OUT.gt [--trace FILE]\n"
    "  kvq-tool svg CHART.gt OUT.svg\n"
    "  kvq-tool --help\n"
    "  kvq-tool --version\n";

}  // namespace

TEST(KvqTool, HelpListsEverySubcommandAndTheExitStatusRule) {
    const command_result r = run_tool("--help 2>/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string(USAGE_LINES) +
                         "\n"
                         "exit status:\n"
                         "  actions (pdf, play, plcopen, plcopen-import, rewrite, svg): 0 success, 1 "
                         "failure (an unreadable chart "
                         "included), 2 usage error\n"
                         "  verdicts (check, expr): 0 passes, 1 fails, 2 trouble (an unreadable "
                         "chart or a usage error)\n");
}

TEST(KvqTool, VersionComesFromTheProject) {
    const command_result r = run_tool("--version 2>/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "kvq-tool " KVQ_VERSION "\n");
}

TEST(KvqTool, CallsWithoutAKnownSubcommandAreUsageErrors) {
    const struct {
        const char* words;
        const char* first_line;
    } cases[] = {
        {"", "kvq-tool: a subcommand is needed\n"},
        {"draw x.gt", "kvq-tool: unknown command 'draw'\n"},
        {"--helpme", "kvq-tool: unknown command '--helpme'\n"},
        {"--help check", "kvq-tool: --help takes no other word\n"},
        {"--version 2", "kvq-tool: --version takes no other word\n"},
    };
    for (const auto& c : cases) {
        // stdout is dropped and stderr read: nothing may go to stdout.
        const command_result r = run_tool(std::string(c.words) + " 2>&1 >/dev/null");
        EXPECT_EQ(r.status, 2) << c.words;
        EXPECT_EQ(r.out, std::string(c.first_line) + USAGE_LINES) << c.words;
        EXPECT_EQ(run_tool(std::string(c.words) + " 2>/dev/null").out, "") << c.words;
    }
}
