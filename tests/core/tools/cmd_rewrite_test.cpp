// kvq-tool rewrite: exit statuses, messages and output.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/test_support.h"

using namespace kvq_test;

namespace {

struct run_result {
    int status;
    std::string err;
};

// kvq-tool rewrite: its exit status and what it wrote on stderr.
run_result rewrite(const std::string& args) {
    const command_result r = run_tool("rewrite " + args + " 2>&1 >/dev/null");
    return {r.status, r.out};
}

const std::string DEMO = quoted(source_file("examples/demo.gt"));

}  // namespace

TEST(GtRewriteTool, RewritesAChart) {
    const scratch_folder dir("gt_rewrite");
    const auto r = rewrite(DEMO + " " + quoted(dir / "out.gt"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(slurp(dir / "out.gt"), slurp(source_file("examples/demo.gt")));
}

TEST(GtRewriteTool, TraceOnlyWhenAsked) {
    const scratch_folder dir("gt_rewrite");
    const std::string out = dir / "traced.gt";
    const std::string trace = dir / "traced.log";
    ASSERT_EQ(rewrite(DEMO + " " + quoted(out)).status, 0);
    EXPECT_FALSE(std::ifstream(out + ".log").good());
    EXPECT_FALSE(std::ifstream(source_file("examples/demo.gt.log")).good());
    ASSERT_EQ(rewrite("--trace " + quoted(trace) + " " + DEMO + " " + quoted(out)).status, 0);
    const std::string text = slurp(trace);
    EXPECT_EQ(text.substr(0, 10), "3 --> demo");
    // The trace is a text file of the platform's chart files: CR LF line ends.
    EXPECT_EQ(text.substr(text.size() - 20), "1 --> grafcet cree\r\n");
    EXPECT_EQ(text.substr(0, 12), "3 --> demo\r\n");
}

// An action: an unreadable chart is a failure (1), a wrong call a usage error (2).
TEST(GtRewriteTool, FailuresAndUsage) {
    const scratch_folder dir("gt_rewrite");
    write_file(dir / "bad.gt", "Name: 12");
    const std::string bad = quoted(dir / "bad.gt");
    const std::string out = quoted(dir / "never.gt");
    const struct {
        std::string args;
        int status;
        std::string err_start;
    } cases[] = {
        {bad + " " + out, 1, "syntax error, unexpected NUMBER, expecting WORD\n"},
        {quoted(dir / "missing.gt") + " " + out, 1, "kvq-tool rewrite: cannot open"},
        {DEMO + " " + quoted(dir / "no_such_dir/x.gt"), 1, "kvq-tool rewrite: cannot write"},
        {DEMO + " " + out + " --trace " + quoted(dir / "no_such_dir/x.log"), 1,
         "kvq-tool rewrite: cannot write the trace file"},
        {"", 2, "kvq-tool rewrite: expects an input and an output file\nusage: kvq-tool rewrite"},
        {DEMO, 2, "kvq-tool rewrite: expects an input"},
        {"a b c", 2, "kvq-tool rewrite: expects an input"},
        {DEMO + " " + out + " --trace", 2, "kvq-tool rewrite: --trace needs a file name"},
        {"--trace a --trace b " + DEMO + " " + out, 2, "kvq-tool rewrite: --trace given twice"},
        {"--force " + DEMO + " " + out, 2, "kvq-tool rewrite: unknown option '--force'"},
    };
    for (const auto& c : cases) {
        const auto r = rewrite(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.err.substr(0, c.err_start.size()), c.err_start) << c.args << "\n" << r.err;
    }
    EXPECT_FALSE(std::ifstream(dir / "never.gt").good());  // nothing written on failure
}
