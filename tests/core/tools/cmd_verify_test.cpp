// kvq-tool verify: stdout, stderr, exit statuses, and the counterexamples
// it writes, replayed with kvq-tool play. What every subcommand shares is in
// tool_command_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "tests/verify_chart_text.h"

using namespace kvq_test;

namespace {

// Both charts declare a and b. The unstable chart never reads b, so its assertion !b breaks only
// because b is free to rise.
const char* const two_inputs = "\"a\": bool\n\"b\": bool\n";

// 1 --a--> 2 --2s/X2--> 3 --!a--> 1: step 3 comes 2 s after a rises.
const std::string timed_chart =
    verify_chart(two_inputs, "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                 "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"2s/X2\",\n"
                 "3 0 0 FR: (2) TO: (0)  : \"!a\"",
                 {"!(X1 * X2)", "!X3"});

// 1 --a--> 2 --1--> 3 --1--> 2: unstable once a rises; b never matters.
const std::string unstable_chart =
    verify_chart(two_inputs, "", "IS: 1 0 0\nNS: 2 0 0\nNS: 3 0 0\n",
                 "1 0 0 FR: (0) TO: (1)  : \"a\",\n2 0 0 FR: (1) TO: (2)  : \"1\",\n"
                 "3 0 0 FR: (2) TO: (1)  : \"1\"",
                 {"!b"});

// Returns the last non-empty line with trailing newlines dropped. For "x\ny\n\n", end is 2 and
// begin is 1, which gives "y". When there is no newline before end, begin + 1 wraps npos to 0 and
// the text up to end is taken whole. Text made only of newlines gives an empty string.
std::string last_line(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const std::size_t begin = text.rfind('\n', end);
    return text.substr(begin == std::string::npos ? 0 : begin + 1, end + 1 - (begin + 1));
}

// One run of verify: chart refers to one of the chart strings above, and status and out are what
// verify must give for it.
struct verify_call {
    const char* name;
    const std::string& chart;
    std::vector<std::string> options;
    int status;
    std::string out;
    // Each counterexample written, and the last line `play` prints for it.
    std::vector<std::pair<std::string, std::string>> replays;
};

}  // namespace

TEST(VerifyTool, PrintsTheVerdictAndWritesScenariosThatPlayEndsOn) {
    const verify_call calls[] = {
        {"an assertion that holds, one that fails after a timer", timed_chart, {}, 1,
         "assertion 1 \"!(X1 * X2)\": holds\n"
         "assertion 2 \"!X3\": fails after 2 instants\n"
         "unstable: never\nunreachable steps:\ndead transitions:\nstates: 3 explored\n",
         {{"assertion-2.scn", "2 @2000ms: steps 3 | outputs | events | rounds 1"}}},
        {"an unstable instant and the assertion broken on the way", unstable_chart, {}, 1,
         "assertion 1 \"!b\": fails after 1 instants\n"
         "unstable: after 1 instants\nunreachable steps:\ndead transitions:\nstates: 1 explored\n",
         {{"assertion-1.scn", "1: steps 1 | outputs | events | rounds 0"},
          {"unstable.scn", "1: steps 3 | outputs | events | rounds 1000 | unstable"}}},
        {"the state limit reached before anything is found", timed_chart, {"--max-states", "1"}, 2,
         "assertion 1 \"!(X1 * X2)\": unknown\n"
         "assertion 2 \"!X3\": unknown\n"
         "unstable: unknown\nunreachable steps: unknown\ndead transitions: unknown\n"
         "states: 1 explored\n",
         {}},
    };
    for (const verify_call& c : calls) {
        const scratch_folder dir("verify_tool");
        write_file(dir / "chart.gt", c.chart);
        const std::string cex = dir / "counterexamples";
        // The case's options follow the counterexamples folder, and each call runs in a fresh
        // folder of its own.
        std::vector<std::string> words{"verify", dir / "chart.gt", "--counterexamples", cex};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const run_result r = run_tool(words);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.name;
        std::vector<std::string> written;
        // A run that writes nothing may leave no folder, so a missing folder counts as no file
        // written.
        if (std::filesystem::exists(cex)) written = entries(cex);
        std::vector<std::string> expected;
        for (const auto& replay : c.replays) expected.push_back(replay.first);
        EXPECT_EQ(written, expected) << c.name;
        for (const auto& [file, line] : c.replays) {
            // Each counterexample is replayed on the same chart with play, which must accept it
            // and end on the given line, the state in which the property broke.
            const run_result played = run_tool({"play", dir / "chart.gt", cex + "/" + file});
            EXPECT_EQ(played.status, 0) << c.name << " " << file << "\n" << played.err;
            EXPECT_EQ(last_line(played.out), line) << c.name << " " << file << "\n" << played.out;
        }
    }
}

TEST(VerifyTool, APropertyHoldsWhenNothingBreaksIt) {
    const scratch_folder dir("verify_tool");
    write_file(dir / "chart.gt", timed_chart);
    // Without the assertion that fails, nothing is broken: status 0, no file.
    std::string text = timed_chart;
    // Removes 7 characters: the comma, the newline and the quoted !X3. This relies on verify_chart
    // joining the quoted assertions with ",\n".
    text.replace(text.find(",\n\"!X3\""), 7, "");
    write_file(dir / "holds.gt", text);
    // Here every line of the report is clean and the status is 0, where the first test gives 1
    // once an assertion fails.
    const run_result r = run_tool({"verify", dir / "holds.gt", "--counterexamples", dir / "cex"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "assertion 1 \"!(X1 * X2)\": holds\n"
              "unstable: never\nunreachable steps:\ndead transitions:\nstates: 3 explored\n");
    EXPECT_TRUE(entries(dir / "cex").empty());
}

TEST(VerifyTool, TroubleIsStatusTwoWithAMessage) {
    const scratch_folder dir("verify_tool");
    write_file(dir / "chart.gt", timed_chart);
    write_file(dir / "file", "");
    write_file(dir / "unplayable.gt",
               verify_chart(two_inputs, "", "IS: 1 0 0\n", "4 0 0 FR: (0) TO:  : \"a\"", {"X1 +"}));
    const std::string chart = dir / "chart.gt";
    // The usage line follows only the messages about a bad option value; the state-limit, chart
    // and folder failures stand alone.
    const std::string usage =
        "usage: kvq-tool verify CHART.gt [--counterexamples DIR] [--max-states N]\n";
    struct trouble {
        std::vector<std::string> words;
        std::string err;
    };
    // 12k is refused whole rather than read as 12. --max-states 1 is valid but stops with nothing
    // proved, and that counts as trouble (2). A regular file named as the counterexamples folder
    // cannot become a folder.
    const trouble cases[] = {
        {{"verify", chart, "--max-states", "0"},
         "kvq-tool verify: --max-states takes a positive whole number, not '0'\n" + usage},
        {{"verify", chart, "--max-states=12k"},
         "kvq-tool verify: --max-states takes a positive whole number, not '12k'\n" + usage},
        {{"verify", chart, "--max-states", "1"},
         "kvq-tool verify: stopped at the limit of 1 states, with nothing proved; raise "
         "--max-states to explore further\n"},
        {{"verify", dir / "unplayable.gt"},
         "kvq-tool verify: " + dir / "unplayable.gt" + ": assertion 1 \"X1 +\" is not a valid expression\n"},
        {{"verify", chart, "--counterexamples", dir / "file"},
         "kvq-tool verify: cannot make the folder '" + dir / "file" + "': Not a directory\n"},
    };
    for (const trouble& c : cases) {
        const run_result r = run_tool(c.words);
        // The last word of each command identifies the failing case in the test's output.
        EXPECT_EQ(r.status, 2) << c.words.back();
        EXPECT_EQ(r.err, c.err) << c.words.back();
    }
}
