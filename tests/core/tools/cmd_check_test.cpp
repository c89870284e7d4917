// kvq-tool check and expr, the verdicts: stdout and exit statuses.
#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

using namespace kvq_test;

namespace {

// kvq-tool with the given (already quoted) arguments; stderr, where the
// checker's token trace goes, is discarded.
command_result run_quietly(const std::string& args) { return run_tool(args + " 2>/dev/null"); }

std::string quoted_fixture(const std::string& name) { return quoted(fixture(name)); }

}  // namespace

TEST(CheckTool, ReportAndStatus) {
    command_result r = run_quietly("check " + quoted_fixture("check_correct.gt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "No error detected ...\n");

    r = run_quietly("check " + quoted_fixture("check_errors.gt"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "1) Receptivity \"a +\" of transition : \"t1 \" has an incorrect syntax ...\n"
              "2) Transition : \"t2\" is not connected ...\n");
}

TEST(CheckTool, ExpressionOverTheChartVocabulary) {
    struct Case {
        const char* text;
        int status;
    };
    const Case cases[] = {
        {"go * !X1", 0}, {"RE2 + FE1 and tick", 0}, {"(a)", 0},
        {"M", 1},  // outputs are not operands
        {"a +", 1}, {"X3", 1}, {"", 1},
        // An event part and a boolean part, each checked on its own.
        {"go:a", 0}, {"go:", 0}, {"go * X2:!a", 0},
        {":a", 1}, {"go:a +", 1}, {"M:a", 1},
    };
    for (const Case& c : cases) {
        const command_result r =
            run_quietly("expr " + quoted_fixture("check_correct.gt") + " " + quoted(c.text));
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.out, c.status == 0 ? "valid\n" : "invalid\n") << c.text;
    }
}

// Verdicts: an unreadable chart is trouble, as a usage error is.
TEST(CheckTool, UnreadableChartsAndUsage) {
    const scratch_folder dir("check_tool");
    write_file(dir / "not_a_chart.gt", "Name: my-chart\n\nInput:\nEndInput:\n");
    const std::string bad = quoted(dir / "not_a_chart.gt");
    const std::string missing = quoted_fixture("check_no_such_file.gt");
    const std::string cases[] = {
        "check " + missing,
        "check " + bad,
        "check",
        "check " + quoted_fixture("check_correct.gt") + " extra",
        "expr " + missing + " a",
        "expr " + bad + " a",
        "expr " + quoted_fixture("check_correct.gt"),
    };
    for (const std::string& args : cases) {
        const command_result r = run_quietly(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
    }
}
