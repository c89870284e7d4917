// kvq-tool check and expr: stdout and exit statuses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/tool_process.h"

namespace {

// Runs kvq-tool with the given (already quoted) arguments; stderr, where the
// checker's token trace goes, is discarded.
tool_result run_tool(const std::string& args) {
    // Single quotes keep spaces in the tool path inside one shell word; args go in as given, so
    // callers quote file names themselves.
    return run_command(std::string("'") + KVQ_TOOL + "' " + args + " 2>/dev/null");
}

// Returns the fixture path already single-quoted, ready to splice into run_tool's arguments.
std::string fixture(const std::string& name) {
    return std::string("'") + KVQ_FIXTURES + "/" + name + "'";
}

}  // namespace

TEST(CheckTool, ReportAndStatus) {
    tool_result r = run_tool("check " + fixture("check_correct.gt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "No error detected ...\n");

    // A faulty chart exits with 1 and prints one numbered line per problem.
    r = run_tool("check " + fixture("check_errors.gt"));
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
    };
    // stdout reads "valid" exactly when the status is 0, so each case checks both.
    for (const Case& c : cases) {
        const tool_result r =
            run_tool("expr " + fixture("check_correct.gt") + " '" + c.text + "'");
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.out, c.status == 0 ? "valid\n" : "invalid\n") << c.text;
    }
}

TEST(CheckTool, UnreadableChartsAndUsage) {
    const std::string bad = testing::TempDir() + "check_tool_not_a_chart.gt";
    {
        // Its own block closes the stream before the tool runs; "my-chart" is no name the reader
        // accepts, so this file opens but fails to read.
        std::ofstream f(bad);
        f << "Name: my-chart\n\nInput:\nEndInput:\n";
    }
    const std::string missing = fixture("check_no_such_file.gt");
    const std::string cases[] = {
        "check " + missing,
        "check '" + bad + "'",
        "check",
        "check " + fixture("check_correct.gt") + " extra",
        "expr " + missing + " a",
        "expr '" + bad + "' a",
        "expr " + fixture("check_correct.gt"),
    };
    for (const std::string& args : cases) {
        const tool_result r = run_tool(args);
        // Status 2 and empty stdout cover files that cannot be opened or read and wrong argument
        // counts alike.
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
    }
}
