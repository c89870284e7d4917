// kvq-tool check and expr, the verdicts: their answers on stdout and their
// exit statuses. What every subcommand shares is in tool_command_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

using namespace kvq_test;

TEST(CheckTool, ReportAndStatus) {
    run_result r = run_tool({"check", fixture("check_correct.gt")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "No error detected ...\n");

    r = run_tool({"check", fixture("check_errors.gt")});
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
        const run_result r = run_tool({"expr", fixture("check_correct.gt"), c.text});
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.out, c.status == 0 ? "valid\n" : "invalid\n") << c.text;
    }
}
