// Every file kvq writes (the chart, its PDF, SVG and PLCopen exports, a
// trace, the reader's .log) is written whole or not at all: a write that
// fails part way, as on a full disk, is reported with its reason and leaves
// the previous file as it was, with no temporary file beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "gtfile/gt_reader.h"
#include "interop/chart_svg.h"
#include "interop/plcopen_export.h"
#include "model/gt_norm.h"
#include "support/background_crlf_file.h"
#include "support/safe_write.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

std::unique_ptr<tpen_fichier> tank() {
    std::ostringstream trace;
    bool opened = false;
    std::unique_ptr<tpen_fichier> chart;
    stderr_of([&] { chart = read_gt_file(source_file("examples/tank.gt"), trace, 0, opened); });
    return chart;
}

// A writer of kvq: the file it writes in a folder, and how it writes it;
// true when it says the file was written.
struct writer {
    const char* name;
    const char* target;
    std::function<bool(const std::string& folder)> write;
};

std::vector<writer> writers(const tpen_fichier& chart) {
    return {
        {"chart", "tank.gt",
         [&chart](const std::string& folder) {
             return chart.put_gt(folder + "/tank.gt", chart.mon_nom_module(), chart.ens_ident_etapes(),
                                 chart.ens_ident_transitions());
         }},
        {"PDF export", "tank.pdf", [&chart](const std::string& folder) { return chart.put_pdf(folder + "/tank.gt", 0); }},
        {"SVG export", "tank.svg", [&chart](const std::string& folder) { return exporte_svg(chart, folder + "/tank.svg"); }},
        {"PLCopen export", "tank.xml",
         [&chart](const std::string& folder) {
             std::vector<std::string> notes;
             return exporte_plcopen(chart, folder + "/tank.xml", notes);
         }},
        {"trace", "trace.log",
         [](const std::string& folder) {
             background_crlf_file file;
             if (!file.open(folder + "/trace.log")) return false;
             std::ostream out(&file);
             for (int i = 0; i < 1000; ++i) out << "1 --> line of a trace " << i << "\n";
             return file.close();
         }},
        {"reader's .log", "read.gt.log",
         [](const std::string& folder) {
             const std::string path = folder + "/read.gt";
             if (!std::filesystem::exists(path)) write_file(path, slurp(source_file("examples/tank.gt")));
             bool opened = false;
             std::string failure;
             stderr_of([&] { read_gt_file_traced(path, opened, &failure); });
             return opened && failure.empty();
         }},
    };
}

}  // namespace

TEST(SafeWrite, EveryWriterFailsWholeOnAFullDisk) {
    const std::unique_ptr<tpen_fichier> chart = tank();
    ASSERT_TRUE(chart);
    const std::string too_large = std::strerror(EFBIG);
    for (const writer& w : writers(*chart)) {
        for (const bool previous : {true, false}) {
            const scratch_folder dir("safe_write");
            ASSERT_TRUE(w.write(dir.path())) << w.name << " cannot write at all";
            EXPECT_EQ(last_write_failure(), "") << w.name;
            const std::string target = dir / w.target;
            if (previous) write_file(target, "previous\n");
            else std::filesystem::remove(target);
            const std::vector<std::string> before = entries(dir.path());
            bool written;
            {
                // Files may not grow beyond 64 bytes: every writer needs more.
                const file_size_limit limit(64);
                written = w.write(dir.path());
            }
            EXPECT_FALSE(written) << w.name << " reported success";
            EXPECT_EQ(last_write_failure(), too_large) << w.name;
            if (previous) {
                EXPECT_EQ(slurp(target), "previous\n") << w.name;
            }
            EXPECT_EQ(entries(dir.path()), before) << w.name << ": a file was cut, made or left behind";
        }
    }
}

// A target that cannot be replaced at all is reported with what the
// system says of it, for the writers and the trace alike.
TEST(SafeWrite, ATargetThatCannotBeReplacedSaysWhy) {
    const scratch_folder dir("safe_write");
    std::filesystem::create_directory(dir / "folder.svg");
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir / "folder.svg", std::strerror(EISDIR)},
        {dir / "missing/out.svg", std::strerror(ENOENT)},
        {"", std::strerror(ENOENT)},
        {"/dev/null", "it is not a regular file"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(replace_file_contents(c.path, "contents")) << c.path;
        EXPECT_EQ(last_write_failure(), c.reason) << c.path;
        background_crlf_file trace;
        if (c.path != "/dev/null") {
            EXPECT_FALSE(trace.open(c.path)) << c.path;
            EXPECT_EQ(last_write_failure(), c.reason) << c.path;
        }
    }
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"folder.svg"});
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.svg"));

    // A device is written in place by a trace, and its failure said too.
    background_crlf_file full;
    ASSERT_TRUE(full.open("/dev/full"));
    std::ostream(&full) << "a line\n";
    EXPECT_FALSE(full.close());
    EXPECT_EQ(last_write_failure(), std::strerror(ENOSPC));

    EXPECT_TRUE(replace_file_contents(dir / "written.txt", "contents"));
    EXPECT_EQ(last_write_failure(), "");
}
