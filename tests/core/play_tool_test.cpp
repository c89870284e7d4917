// kvq-tool play: stdout, stderr and exit statuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/play_chart_text.h"
#include "tests/tool_process.h"

namespace {

// Files of one test; ctest runs the tests of this file side by side.
std::string test_path(const std::string& name) {
    // Prefixing the running test's name keeps two tests that both write "chart.gt" from using the
    // same file.
    return testing::TempDir() + "play_tool_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

std::string write_file(const std::string& name, const std::string& text) {
    const std::string path = test_path(name);
    // The temporary ofstream is flushed and closed at the end of the statement, so the file is
    // complete before the tool reads it.
    std::ofstream(path) << text;
    return path;
}

// Adds the tool's captured stderr to the status and stdout that tool_result carries.
struct play_result : tool_result {
    std::string err;
};

// Runs kvq-tool play with the given (already quoted) arguments.
play_result run_play(const std::string& args) {
    const std::string err_path = test_path("stderr");
    play_result r;
    // Only the base part is assigned, leaving err empty. The shell redirect sends stderr to a
    // per-test file, which is read back after the command ends.
    static_cast<tool_result&>(r) =
        run_command(std::string("'") + KVQ_TOOL + "' play " + args + " 2>'" + err_path + "'");
    std::ostringstream err;
    err << std::ifstream(err_path).rdbuf();
    r.err = err.str();
    return r;
}

// Single quotes keep spaces in a temporary path from splitting the shell argument.
std::string q(const std::string& path) {
    return "'" + path + "'";
}

// The chart has two steps and two transitions: t1 fires on bool input a, t2 on event go, and the
// second step drives M.
const std::string chart_text =
    play_chart("\"a\": bool\n\"go\": event\n", "\"M\": bool\n",
               "IS: 1 0 0\nNS: 2 0 0\nAction:\n0 \"N\" : \"1\"\nEndAction:\n",
               "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (0)  : \"go\"");

}  // namespace

TEST(PlayTool, PlaysTheScenario) {
    const std::string chart = q(write_file("chart.gt", chart_text));
    const std::string scenario = q(write_file("ok.txt", "a=1\ngo  # back\n"));
    play_result r = run_play(chart + " " + scenario);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "0: steps 1 | outputs | events | rounds 0\n"
              "1: steps 2 | outputs M | events | rounds 1\n"
              "2: steps 2 | outputs M | events | rounds 2\n");

    r = run_play("--rounds " + chart + " " + scenario);
    EXPECT_EQ(r.status, 0);
    // With --rounds, each firing is listed under its round as round.index.
    EXPECT_EQ(r.out,
              "0: steps 1 | outputs | events | rounds 0\n"
              "  1.0: fire t1 -> steps 2\n"
              "1: steps 2 | outputs M | events | rounds 1\n"
              "  2.0: fire t2 -> steps 1\n"
              "  2.1: fire t1 -> steps 2\n"
              "2: steps 2 | outputs M | events | rounds 2\n");
}

TEST(PlayTool, ScenarioErrorsPrintNothingOnStdout) {
    const std::string chart = q(write_file("chart.gt", chart_text));
    const std::string path = write_file("bad.txt", "a=1\n\ngo=1 b\n");
    const play_result r = run_play(chart + " " + q(path));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, path + ":3: \"go=1\": go is an event input; write go alone to fire it\n" +
                         path +
                         ":3: \"b\" is not a declared input; expected NAME=0 or NAME=1 for a bool "
                         "input, NAME for an event input, or tick\n");
}

TEST(PlayTool, ExitStatuses) {
    const std::string chart = q(write_file("chart.gt", chart_text));
    const std::string scenario = q(write_file("ok.txt", "a=1\n"));
    // This chart is unplayable because transition 4's receptivity "a +" does not parse.
    const std::string unplayable = write_file(
        "unplayable.gt", play_chart("", "", "IS: 1 0 0\n", "4 0 0 FR: (0) TO:  : \"a +\""));
    const std::string not_a_chart = write_file("not_a_chart.gt", "Name: x\nInput:\n");
    struct Case {
        std::string args;
        int status;
        std::string err;
    };
    // A chart that cannot be opened, read or played gives status 1. A usage error or a scenario
    // that cannot be opened gives 2, and so does the misspelled "--round".
    const Case cases[] = {
        {q(unplayable) + " " + scenario, 1,
         "kvq-tool play: " + unplayable +
             ": transition t4: receptivity \"a +\" is not a valid expression\n"},
        {q(not_a_chart) + " " + scenario, 1,
         "kvq-tool play: '" + not_a_chart + "' is not a valid chart\n"},
        {"/nonexistent/c.gt " + scenario, 1, "kvq-tool play: cannot open '/nonexistent/c.gt'\n"},
        {chart + " /nonexistent/s.txt", 2, "kvq-tool play: cannot open '/nonexistent/s.txt'\n"},
        {chart, 2, "usage: kvq-tool play CHART.gt SCENARIO [--rounds]\n"},
        {chart + " " + scenario + " extra", 2,
         "usage: kvq-tool play CHART.gt SCENARIO [--rounds]\n"},
        {chart + " " + scenario + " --round", 2,
         "usage: kvq-tool play CHART.gt SCENARIO [--rounds]\n"},
    };
    for (const Case& c : cases) {
        const play_result r = run_play(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        // A chart that fails to read also has the reader's own diagnostics.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    }
}
