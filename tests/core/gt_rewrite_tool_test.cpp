// kvq-tool rewrite: exit statuses, messages and output.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Exit status and whole stderr text of one rewrite run.
struct run_result {
    int status;
    std::string err;
};

// Reads in binary so CR LF line ends come back unchanged; a missing file gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The tests of this file run as parallel processes: each has a folder of its own.
const std::string DIR = [] {
    // The process id keeps parallel runs apart; mkdir's result is ignored, so an existing folder
    // is reused.
    const std::string d = testing::TempDir() + "gt_rewrite_" + std::to_string(getpid()) + "/";
    mkdir(d.c_str(), 0700);
    return d;
}();

run_result rewrite(const std::string& args) {
    const std::string err_path = DIR + "gt_rewrite_tool.err";
    const std::string cmd = std::string("'") + KVQ_TOOL + "' rewrite " + args + " 2>'" + err_path + "'";
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status: a normal exit gives its code, and a run ended by a signal
    // gives -1, which matches no expected status.
    run_result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(err_path)};
    std::remove(err_path.c_str());
    return r;
}

// The input comes from the source tree's examples, not from the fixtures.
const std::string DEMO = std::string(KVQ_SOURCE_DIR) + "/examples/demo.gt";

}  // namespace

TEST(GtRewriteTool, RewritesAChart) {
    const std::string out = DIR + "gt_rewrite_out.gt";
    // Removed first so a file left by an earlier run cannot make the comparison pass.
    std::remove(out.c_str());
    const auto r = rewrite("'" + DEMO + "' '" + out + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Rewriting demo.gt must give a byte-for-byte copy of it.
    EXPECT_EQ(slurp(out), slurp(DEMO));
    std::remove(out.c_str());
}

TEST(GtRewriteTool, TraceOnlyWhenAsked) {
    const std::string out = DIR + "gt_rewrite_traced.gt";
    const std::string trace = DIR + "gt_rewrite_traced.log";
    std::remove(trace.c_str());
    ASSERT_EQ(rewrite("'" + DEMO + "' '" + out + "'").status, 0);
    // Without --trace no .log file appears beside the output or beside the input.
    EXPECT_FALSE(std::ifstream(out + ".log").good());
    EXPECT_FALSE(std::ifstream(DEMO + ".log").good());
    // --trace takes the next argument as the path of the trace file.
    ASSERT_EQ(rewrite("--trace '" + trace + "' '" + DEMO + "' '" + out + "'").status, 0);
    const std::string text = slurp(trace);
    EXPECT_EQ(text.substr(0, 10), "3 --> demo");
    // The trace is a text file of the platform's chart files: CR LF line ends.
    EXPECT_EQ(text.substr(text.size() - 20), "1 --> grafcet cree\r\n");
    EXPECT_EQ(text.substr(0, 12), "3 --> demo\r\n");
    std::remove(out.c_str());
    std::remove(trace.c_str());
}

TEST(GtRewriteTool, FailuresAndUsage) {
    const std::string bad = DIR + "gt_rewrite_bad.gt";
    // "12" scans as a number where the chart name must be a word, so reading fails with the
    // parser's message, as the first case expects.
    std::ofstream(bad) << "Name: 12";
    const std::string out = DIR + "gt_rewrite_never.gt";
    std::remove(out.c_str());
    const struct {
        std::string args;
        int status;
        std::string err_start;
    } cases[] = {
        {"'" + bad + "' '" + out + "'", 1, "syntax error, unexpected NUMBER, expecting WORD\n"},
        {"'" + DIR + "gt_rewrite_missing.gt' '" + out + "'", 1, "kvq-tool rewrite: cannot open"},
        {"'" + DEMO + "' '" + DIR + "no_such_dir/x.gt'", 1, "kvq-tool rewrite: cannot write"},
        {"", 2, "kvq-tool rewrite: expects an input and an output file\nusage: kvq-tool rewrite"},
        {"'" + DEMO + "'", 2, "kvq-tool rewrite: expects an input"},
        {"a b c", 2, "kvq-tool rewrite: expects an input"},
        {"'" + DEMO + "' '" + out + "' --trace", 2, "kvq-tool rewrite: --trace needs a file name"},
        {"--force '" + DEMO + "' '" + out + "'", 2, "kvq-tool rewrite: unknown option '--force'"},
    };
    // Only the start of stderr is compared; the full text is printed when it differs.
    for (const auto& c : cases) {
        const auto r = rewrite(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.err.substr(0, c.err_start.size()), c.err_start) << c.args << "\n" << r.err;
    }
    // Every failing case aims at the same output path, so this one check covers them all.
    EXPECT_FALSE(std::ifstream(out).good());  // nothing written on failure
    std::remove(bad.c_str());
}
