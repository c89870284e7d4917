// kvq-tool play: stdout, stderr and exit statuses. What every subcommand
// shares is in tool_command_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/play_chart_text.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

// Writes a file in `dir`; its path.
std::string file(const scratch_folder& dir, const std::string& name, const std::string& text) {
    // Writes the text and returns the same joined path, so a test can hand the result straight to
    // run_tool.
    write_file(dir / name, text);
    return dir / name;
}

// Step 1 is initial and step 2 turns M on while active. t1 leads from step 1 to step 2 on a, and
// t2 leads back on the event go. With a still at 1, firing go takes t2 and then t1 in the same
// instant.
const std::string chart_text =
    play_chart("\"a\": bool\n\"go\": event\n", "\"M\": bool\n",
               "IS: 1 0 0\nNS: 2 0 0\nAction:\n0 \"N\" : \"1\"\nEndAction:\n",
               "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (0)  : \"go\"");

}  // namespace

TEST(PlayTool, PlaysTheScenario) {
    const scratch_folder dir("play_tool");
    const std::string chart = file(dir, "chart.gt", chart_text);
    const std::string scenario = file(dir, "ok.txt", "a=1\ngo  # back\n");
    run_result r = run_tool({"play", chart, scenario});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "0: steps 1 | outputs | events | rounds 0\n"
              "1: steps 2 | outputs M | events | rounds 1\n"
              "2: steps 2 | outputs M | events | rounds 2\n");

    // --rounds adds one indented line per firing, labelled instant.round, so 2.0 and 2.1 are the
    // two firings of instant 2.
    r = run_tool({"play", "--rounds", chart, scenario});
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
    // Read from a file, or from the standard input ("-"), which the messages
    // name as the user did.
    for (const std::string& given : {path, std::string("-")}) {
        // For "-" the file's text is fed on standard input and the messages begin with "-:"; for a
        // path nothing is fed in.
        const run_result r = run_tool({"play", chart, given}, given == "-" ? slurp(path) : "");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, given + ":3: \"go=1\": go is an event input; write go alone to fire it\n" +
                             given +
                             ":3: \"b\" is not a declared input; expected NAME=0 or NAME=1 for a bool "
                             "input, NAME for an event input, or tick\n");
    }
}

TEST(PlayTool, AChartThatCannotBePlayedIsAFailure) {
    const scratch_folder dir("play_tool");
    const std::string scenario = file(dir, "ok.txt", "a=1\n");
    const std::string unplayable =
        file(dir, "unplayable.gt", play_chart("", "", "IS: 1 0 0\n", "4 0 0 FR: (0) TO:  : \"a +\""));
    // A chart that cannot be played exits with 1, while faulty or unreadable scenarios exit with
    // 2.
    const run_result r = run_tool({"play", unplayable, scenario});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "kvq-tool play: " + unplayable + ": transition t4: receptivity \"a +\" is not a valid expression\n");
}

TEST(PlayTool, AScenarioMustBeAReadableTextFile) {
    const scratch_folder dir("play_tool");
    const std::string chart = file(dir, "chart.gt", chart_text);
    const std::string folder = dir / "folder.txt";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string nul = dir / "nul.txt";
    // The length 8 keeps the NUL inside the string; built from the literal alone, the string would
    // end just before it.
    write_file(nul, std::string("a=1\ngo\0\n", 8));
    const std::string long_line = dir / "long.txt";
    write_file(long_line, "a=1\n" + std::string(LONGUEUR_LIGNE_MAX + 1, 'x') + "\n");
    const struct {
        std::string scenario;
        std::string err;
    } cases[] = {
        {folder, "kvq-tool play: '" + folder + "' is a folder, not a scenario file\n"},
        {"/dev/zero", "/dev/zero:1: a NUL byte: a scenario is a text file\n"},
        {nul, nul + ":2: a NUL byte: a scenario is a text file\n"},
        {long_line, long_line + ":2: the line is longer than 16777216 bytes; it begins \"" +
                        std::string(64, 'x') + "...\"\n"},
    };
    for (const auto& c : cases) {
        const run_result r = run_tool({"play", chart, c.scenario});
        EXPECT_EQ(r.status, 2) << c.scenario;
        EXPECT_EQ(r.out, "") << c.scenario;
        EXPECT_EQ(r.err, c.err) << c.scenario;
    }
}

TEST(PlayTool, PlaysWithTime) {
    const scratch_folder dir("play_tool");
    const std::string chart =
        file(dir, "timed.gt",
             play_chart("\"go\": event\n", "\"M\": bool\n",
                        "IS: 1 0 0\nNS: 2 0 0\nAction:\n0 \"S\" : \"1\"\nEndAction:\nNS: 3 0 0\n",
                        "1 0 0 FR: (0) TO: (1)  : \"go\",\n2 0 0 FR: (1) TO: (2)  : \"3s/X2\""));
    // A byte-order mark before the first word is skipped.
    const std::string scenario = file(dir, "timed.txt", "\xEF\xBB\xBF+1s go\n+5s\n");
    // --rounds is accepted after the files too. Each +Ns moves time N seconds past the previous
    // instant, so go at 1000 ms fires t1. The 3s/X2 receptivity then fires t2 at 1000 + 3000 =
    // 4000 ms, on its own line marked timer. +5s gives instant 2 at 1000 + 5000 = 6000 ms, where M
    // is still on in step 3.
    const run_result r = run_tool({"play", chart, scenario, "--rounds"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "0 @0ms: steps 1 | outputs | events | rounds 0\n"
              "  1.0: fire t1 -> steps 2\n"
              "1 @1000ms: steps 2 | outputs M | events | rounds 1\n"
              "  timer.0: fire t2 -> steps 3\n"
              "timer @4000ms: steps 3 | outputs M | events | rounds 1\n"
              "2 @6000ms: steps 3 | outputs M | events | rounds 0\n");
}
