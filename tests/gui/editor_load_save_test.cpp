// Loading a chart file into a new editor and saving the editor's chart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/visugrafcet.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

using namespace kvq_test;

namespace {

// A fresh scratch folder per test; loading writes its trace beside the chart.
class EditorLoadSave : public ::testing::Test {
protected:
    // A copy of a fixture in the scratch folder.
    fs::path copy_of(const std::string& name) {
        // The copy keeps the fixture's file name, so the trace that loading writes beside it lands
        // in this test's scratch folder. copy_file with default options fails if the target
        // exists, so each fixture is copied at most once per test.
        const fs::path to = dir / name;
        fs::copy_file(fixture(name), to);
        return to;
    }
    // scratch is declared before dir, so it is built first; dir's initializer reads its path, and
    // swapping the two members would read an unbuilt folder.
    const scratch_folder scratch{"editor_io"};
    const fs::path dir = scratch.path();
};

}  // namespace

TEST_F(EditorLoadSave, MissingFileLeavesAnEmptyTraceAndNoEditor) {
    const std::string name = (dir / "x.gt").string();
    // Stderr is captured around the load alone, so the check sees only what parse_visugrafcet
    // writes.
    testing::internal::CaptureStderr();
    visugrafcet* ed = parse_visugrafcet(name);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ed, nullptr);
    EXPECT_EQ(err, "FILE NOT FOUND !\n");
    // A trace file named after the chart plus ".log" is still created, and it stays empty when the
    // chart file is absent.
    ASSERT_TRUE(fs::exists(name + ".log"));
    EXPECT_EQ(fs::file_size(name + ".log"), 0u);
}

TEST_F(EditorLoadSave, InvalidChartIsReportedWithItsName) {
    const std::string name = copy_of("truncated_chart.gt").string();
    testing::internal::CaptureStderr();
    visugrafcet* ed = parse_visugrafcet(name);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ed, nullptr);
    // Only the tail of stderr is compared, so whatever is printed before the final line is left
    // unchecked. The ASSERT_GE keeps the substr start from wrapping below zero.
    const std::string tail = "ERROR about loading file : " + name + "\n";
    ASSERT_GE(err.size(), tail.size());
    EXPECT_EQ(err.substr(err.size() - tail.size()), tail);
    EXPECT_TRUE(fs::exists(name + ".log"));
}

TEST_F(EditorLoadSave, ValidChartGivesAnEditorWithItsCountersAndATrace) {
    const std::string name = copy_of("highest_step_4_transition_7.gt").string();
    std::unique_ptr<visugrafcet> ed(parse_visugrafcet(name));
    ASSERT_NE(ed, nullptr);
    // The counts (2 steps) and the highest numbers (4) are checked apart, since the highest number
    // is not the count.
    EXPECT_EQ(ed->nb_etapes, 2);
    EXPECT_EQ(ed->nb_transitions, 1);
    EXPECT_EQ(ed->nb_liens, 2);
    EXPECT_EQ(ed->num_etape_max, 4);
    EXPECT_EQ(ed->num_transition_max, 7);
    EXPECT_EQ(ed->check_receptivities, 1);
    EXPECT_EQ(ed->echelle, 30);
    const std::string trace = slurp(name + ".log");
    EXPECT_NE(trace.find("1 --> grafcet cree\r\n"), std::string::npos);
    // A CR LF line contains "cree\r\n", so "cree\n" only matches a line ending in a bare LF.
    EXPECT_EQ(trace.find("cree\n"), std::string::npos);  // every line ends with CR LF
}

TEST_F(EditorLoadSave, SavingTheLoadedChartGivesTheSameText) {
    const fs::path src = copy_of("highest_step_4_transition_7.gt");
    std::unique_ptr<visugrafcet> ed(parse_visugrafcet(src.string()));
    ASSERT_NE(ed, nullptr);
    const fs::path out = dir / "again.gt";
    EXPECT_TRUE(ed->sauve(out.string(), "counters"));
    // The texts are compared as whole strings, so the round trip must reproduce every character of
    // the source, line endings included.
    EXPECT_EQ(slurp(out), slurp(src));
}

TEST_F(EditorLoadSave, TargetFileName) {
    const struct { const char* given; const char* written; } cases[] = {
        {"plant", "plant.gt"},
        {"plant.gt", "plant.gt"},
        {"plant.GT", "plant.GT.gt"},
        {"gt", "gt.gt"},
        {"a.gtx", "a.gtx.gt"},
    };
    // Each case starts from an empty editor and removes its output, so a later exists check cannot
    // see an earlier case's file. The ".gt" suffix is matched case-sensitively: "plant.GT" gets
    // ".gt" appended.
    for (const auto& c : cases) {
        visugrafcet ed;
        EXPECT_TRUE(ed.sauve((dir / c.given).string(), "m")) << c.given;
        EXPECT_TRUE(fs::exists(dir / c.written)) << c.given;
        fs::remove(dir / c.written);
    }
    // A name given with ".gt" is not doubled.
    EXPECT_FALSE(fs::exists(dir / "plant.gt.gt"));
}

// The module name given to sauve goes into the first line, losing only a lowercase ".gt"; the
// editor's own nom_module stays "kept".
TEST_F(EditorLoadSave, ModuleNameLosesItsExtensionOnlyInTheFile) {
    const struct { const char* module; const char* first_line; } cases[] = {
        {"plant.gt", "Name: plant\r"},
        {"plant", "Name: plant\r"},
        {"plant.GT", "Name: plant.GT\r"},
    };
    for (const auto& c : cases) {
        visugrafcet ed;
        ed.nom_module = "kept";
        const fs::path out = dir / "m.gt";
        ASSERT_TRUE(ed.sauve(out.string(), c.module));
        std::ifstream in(out, std::ios::binary);
        std::string line;
        // getline splits on LF only, so the CR of each CR LF line stays in the expected strings.
        std::getline(in, line);
        EXPECT_EQ(line, c.first_line) << c.module;
        EXPECT_EQ(ed.nom_module, "kept");
    }
}

TEST_F(EditorLoadSave, UnwritableTargetIsReportedToTheCaller) {
    visugrafcet ed;
    // A missing folder makes sauve return false rather than create it.
    EXPECT_FALSE(ed.sauve((dir / "no_such_folder" / "plant").string(), "plant"));
}
