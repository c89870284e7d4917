// kvq-tool rewrite: the chart written back, and the reader's trace when it is
// asked for. What every subcommand shares is in tool_command_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/test_support.h"

using namespace kvq_test;

namespace {
const std::string DEMO = source_file("examples/demo.gt");
}  // namespace

TEST(GtRewriteTool, RewritesAChart) {
    const scratch_folder dir("gt_rewrite");
    const run_result r = run_tool({"rewrite", DEMO, dir / "out.gt"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(slurp(dir / "out.gt"), slurp(DEMO));
}

TEST(GtRewriteTool, TraceOnlyWhenAsked) {
    const scratch_folder dir("gt_rewrite");
    const std::string out = dir / "traced.gt";
    const std::string trace = dir / "traced.log";
    ASSERT_EQ(run_tool({"rewrite", DEMO, out}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(out + ".log"));
    EXPECT_FALSE(std::filesystem::exists(DEMO + ".log"));
    ASSERT_EQ(run_tool({"rewrite", "--trace", trace, DEMO, out}).status, 0);
    const std::string text = slurp(trace);
    // The trace is a text file of the platform's chart files: CR LF line ends.
    EXPECT_EQ(text.substr(0, 12), "3 --> demo\r\n");
    EXPECT_EQ(text.substr(text.size() - 20), "1 --> grafcet cree\r\n");
    // The value may follow the option after "=".
    ASSERT_EQ(run_tool({"rewrite", "--trace=" + trace + "2", DEMO, out}).status, 0);
    EXPECT_EQ(slurp(trace + "2"), text);
}

// A chart that fails to read is a failure (1), after the reader's own
// diagnostics; its trace is still written, for the user to see where the
// reading stopped.
TEST(GtRewriteTool, UnreadableChartKeepsItsTrace) {
    const scratch_folder dir("gt_rewrite");
    write_file(dir / "bad.gt", "Name: demo\n\nInput:\n 12");
    const run_result r = run_tool({"rewrite", dir / "bad.gt", dir / "never.gt", "--trace", dir / "bad.log"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "syntax error, unexpected NUMBER, expecting ENDINPUT or STRING\n"
                     "kvq-tool rewrite: '" + (dir / "bad.gt") + "' is not a valid chart\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "never.gt"));
    EXPECT_EQ(slurp(dir / "bad.log"), "3 --> demo\r\n5 --> liste inoutput vide\r\n");
}

// On a file system that is full, rewrite --trace fails with a message and the
// trace and chart that were there stay whole. The file system is a small one
// of the test's own, mounted where the system lets a user do so.
TEST(GtRewriteTool, AFullFileSystemKeepsThePreviousFiles) {
    const scratch_folder dir("gt_rewrite");
    // Run as the superuser of a mount namespace of its own: mounts a small
    // file system on the folder, fills it, then rewrites into it and shows
    // what the folder holds afterwards (the mount goes with the namespace).
    const std::string script =
        "mount -t tmpfs -o size=64k kvq-full \"$0\" || exit 77\n"
        "cd \"$0\" || exit 77\n"
        "printf 'previous trace' >t.log && printf 'previous chart' >out.gt || exit 77\n"
        "head -c 1048576 /dev/zero >filler 2>/dev/null\n"
        "\"$1\" rewrite --trace t.log \"$2\" out.gt\n"
        "echo \"status $?\"; cat t.log; echo; cat out.gt; echo; ls -A\n";
    const run_result r =
        run_program({"unshare", "--user", "--map-root-user", "--mount", "sh", "-c", script, dir.path(), KVQ_TOOL, DEMO});
    if (r.status != 0 || r.out.empty())
        GTEST_SKIP() << "cannot mount a small file system here (unshare: status " << r.status << ")\n" << r.err;
    EXPECT_EQ(r.out, "status 1\nprevious trace\nprevious chart\nfiller\nout.gt\nt.log\n");
    EXPECT_EQ(r.err, "kvq-tool rewrite: cannot write the trace file 't.log': No space left on device\n");
}
