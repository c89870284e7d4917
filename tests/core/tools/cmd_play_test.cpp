// kvq-tool play: stdout, stderr and exit statuses.
#include <gtest/gtest.h>

#include <string>

#include "tests/play_chart_text.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

struct play_result : command_result {
    std::string err;
};

// Runs kvq-tool play in `dir` with the given (already quoted) arguments.
play_result run_play(const scratch_folder& dir, const std::string& args) {
    play_result r;
    static_cast<command_result&>(r) = run_tool("play " + args + " 2>" + quoted(dir / "stderr"));
    r.err = slurp(dir / "stderr");
    return r;
}

// Writes a file in `dir`; its path, quoted for the shell.
std::string file(const scratch_folder& dir, const std::string& name, const std::string& text) {
    write_file(dir / name, text);
    return quoted(dir / name);
}

const std::string chart_text =
    play_chart("\"a\": bool\n\"go\": event\n", "\"M\": bool\n",
               "IS: 1 0 0\nNS: 2 0 0\nAction:\n0 \"N\" : \"1\"\nEndAction:\n",
               "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (0)  : \"go\"");

}  // namespace

TEST(PlayTool, PlaysTheScenario) {
    const scratch_folder dir("play_tool");
    const std::string chart = file(dir, "chart.gt", chart_text);
    const std::string scenario = file(dir, "ok.txt", "a=1\ngo  # back\n");
    play_result r = run_play(dir, chart + " " + scenario);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "0: steps 1 | outputs | events | rounds 0\n"
              "1: steps 2 | outputs M | events | rounds 1\n"
              "2: steps 2 | outputs M | events | rounds 2\n");

    r = run_play(dir, "--rounds " + chart + " " + scenario);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "0: steps 1 | outputs | events | rounds 0\n"
              "  1.0: fire t1 -> steps 2\n"
              "1: steps 2 | outputs M | events | rounds 1\n"
              "  2.0: fire t2 -> steps 1\n"
              "  2.1: fire t1 -> steps 2\n"
              "2: steps 2 | outputs M | events | rounds 2\n");
}

TEST(PlayTool, ScenarioErrorsPrintNothingOnStdout) {
    const scratch_folder dir("play_tool");
    const std::string chart = file(dir, "chart.gt", chart_text);
    const std::string path = dir / "bad.txt";
    write_file(path, "a=1\n\ngo=1 b\n");
    const play_result r = run_play(dir, chart + " " + quoted(path));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, path + ":3: \"go=1\": go is an event input; write go alone to fire it\n" +
                         path +
                         ":3: \"b\" is not a declared input; expected NAME=0 or NAME=1 for a bool "
                         "input, NAME for an event input, or tick\n");
}

TEST(PlayTool, ExitStatuses) {
    const scratch_folder dir("play_tool");
    const std::string chart = file(dir, "chart.gt", chart_text);
    const std::string scenario = file(dir, "ok.txt", "a=1\n");
    const std::string unplayable = dir / "unplayable.gt";
    write_file(unplayable, play_chart("", "", "IS: 1 0 0\n", "4 0 0 FR: (0) TO:  : \"a +\""));
    const std::string not_a_chart = dir / "not_a_chart.gt";
    write_file(not_a_chart, "Name: x\nInput:\n");
    const std::string usage = "usage: kvq-tool play CHART.gt SCENARIO [--rounds]\n";
    struct Case {
        std::string args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {quoted(unplayable) + " " + scenario, 1,
         "kvq-tool play: " + unplayable +
             ": transition t4: receptivity \"a +\" is not a valid expression\n"},
        {quoted(not_a_chart) + " " + scenario, 1,
         "kvq-tool play: '" + not_a_chart + "' is not a valid chart\n"},
        {"/nonexistent/c.gt " + scenario, 1, "kvq-tool play: cannot open '/nonexistent/c.gt'\n"},
        {chart + " /nonexistent/s.txt", 2, "kvq-tool play: cannot open '/nonexistent/s.txt'\n"},
        {chart, 2, "kvq-tool play: expects a chart and a scenario\n" + usage},
        {chart + " " + scenario + " extra", 2,
         "kvq-tool play: expects a chart and a scenario\n" + usage},
        {chart + " " + scenario + " --round", 2,
         "kvq-tool play: unknown option '--round'\n" + usage},
    };
    for (const Case& c : cases) {
        const play_result r = run_play(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        // A chart that fails to read also has the reader's own diagnostics.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    }
}
