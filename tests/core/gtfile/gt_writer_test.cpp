// Writing chart files: exact layout, renumbering, round trips, and the safe
// replacement of the target file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "gtfile/gt_reader.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

// Each line, the last one included, gets a CRLF; a trailing "" therefore yields the final bare
// CRLF.
std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// Writes every step and transition of the chart and returns the file's bytes.
std::string write_all(const tpen_fichier& c, const std::string& path, const std::string& module) {
    EXPECT_TRUE(c.put_gt(path, module, c.ens_ident_etapes(), c.ens_ident_transitions()));
    return slurp(path);
}

tpen_fichier demo_chart() {
    tpen_fichier c;
    // This name is never written: the module passed to put_gt names the file.
    c.nom_module = "something else";
    c.table_inputs = {{"bool", "a"}, {"event", "go"}};
    c.nb_inputs = 2;
    c.table_outputs = {{"bool", "M"}};
    c.nb_outputs = 1;
    // Type 1 is written as IS and type 2 as NS; the action on output 0 with qualifier 1 is written
    // as "N".
    c.table_etapes = {tpen_etape(1, 1, 5, 2), tpen_etape(2, 2, 5, 6, {tpen_action(0, 1, "1")})};
    c.nb_etapes = 2;
    // The third argument is the transition's number and comes first on its line, so t1 is written
    // "1 5 4".
    tpen_transition t1(5, 4, 1), t2(5, 8, 2);
    t1.receptivite = "a";
    // Step references are indexes into the step table and are written as "FR: (0) TO: (1)".
    t1.etapes_amont = {0};
    t1.etapes_aval = {1};
    t2.receptivite = "go";
    t2.etapes_amont = {1};
    t2.etapes_aval = {0};
    c.table_transitions = {t1, t2};
    c.nb_transitions = 2;
    // Link code 0 is written as "Div:"; a sub-link whose first field is 1 is written IdentT and
    // one whose first field is 0 is written IdentS.
    c.table_liens = {lien_graphique(
        0, {lien_graphique_elem(1, 3, 0, tpe_graphique({100, 90, 100, 100})),
            lien_graphique_elem(0, 2, 1, tpe_graphique({100, 90, 100, 120}))})};
    c.nb_liens = 1;
    c.table_assertions = {"a", "go"};
    c.nb_assertions = 2;
    return c;
}

// The reader's stderr is handed back through err when asked, so tests can check its messages.
std::unique_ptr<tpen_fichier> read_path(const std::string& path, std::string* err = nullptr) {
    std::ostringstream trace;
    bool opened = false;
    testing::internal::CaptureStderr();
    auto c = read_gt_file(path, trace, 0, opened);
    const std::string e = testing::internal::GetCapturedStderr();
    if (err) *err = e;
    return c;
}

}  // namespace

TEST(GtWriter, DemoSampleByteForByte) {
    // Step lines end with a blank, transitions and assertions are separated by commas except after
    // the last, and "EndAssertion:" is followed by two blanks.
    const std::string expected = crlf_lines({
        "Name: demo", "", "Input:", "\"a\": bool", "\"go\": event", "EndInput:", "", "Output:",
        "\"M\": bool", "EndOutput:", "", "Step:", "IS: 1 5 2 ", "NS: 2 5 6 ", "Action:",
        "0 \"N\" : \"1\"", "EndAction:", "EndStep:", "", "Transition:",
        "1 5 4 FR: (0) TO: (1)  : \"a\",", "2 5 8 FR: (1) TO: (0)  : \"go\"", "EndTransition:", "",
        "Link:", "BeginLink: Div:", "IdentT: 0 Line: 100 90 100 100 EndLine:",
        "IdentS: 1 Line: 100 90 100 120 EndLine:", "EndLink:", "EndLinkTable:", "", "Assertion:",
        "\"a\",", "\"go\"", "EndAssertion:  ", ""});
    const scratch_folder dir("gt_writer");
    const std::string path = dir / "demo.gt";
    EXPECT_EQ(write_all(demo_chart(), path, "demo"), expected);
    // The shipped example must equal these bytes, so a change to either the writer or the file
    // breaks this test.
    EXPECT_EQ(slurp(source_file("examples/demo.gt")), expected);
}

TEST(GtWriter, EmptyChart) {
    const scratch_folder dir("gt_writer");
    const std::string path = dir / "e.gt";
    // Even an empty chart writes every section; only Transition: is followed by a blank line.
    EXPECT_EQ(write_all(tpen_fichier(), path, "e"),
              crlf_lines({"Name: e", "", "Input:", "EndInput:", "", "Output:", "EndOutput:", "",
                          "Step:", "EndStep:", "", "Transition:", "", "EndTransition:", "", "Link:",
                          "EndLinkTable:", "", "Assertion:", "EndAssertion:  ", ""}));
}

TEST(GtWriter, TransitionsWithoutStepsReadBackEmpty) {
    tpen_fichier c;
    tpen_transition t(1, 2, 3);
    t.receptivite = "x";
    c.table_transitions = {t, tpen_transition(4, 5, 6)};
    c.nb_transitions = 2;
    const scratch_folder dir("gt_writer");
    const std::string path = dir / "n.gt";
    const std::string text = write_all(c, path, "n");
    // Transitions without steps write empty FR: and TO: lists, and an empty receptivity is written
    // as "".
    EXPECT_NE(text.find("Transition:\r\n3 1 2 FR: TO:  : \"x\",\r\n6 4 5 FR: TO:  : \"\"\r\nEndTransition:"),
              std::string::npos);
    auto back = read_path(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->nb_transitions, 2);
    EXPECT_TRUE(back->table_transitions[0].etapes_amont.empty());
    EXPECT_TRUE(back->table_transitions[0].etapes_aval.empty());
}

TEST(GtWriter, RenumConservStep) {
    // A reference r maps to the number of kept entries before it: for 3, entries 0 and 2 are kept
    // before it, giving 2; -1 gives 0; references at or past 5 are returned unchanged with an
    // error.
    const std::vector<int> kept = {1, 0, 1, 1, 0};
    const struct {
        int r;
        int expected;
        bool error;
    } cases[] = {{3, 2, false}, {0, 0, false}, {1, 1, false}, {2, 1, false},
                 {4, 3, false}, {-1, 0, false}, {5, 5, true},  {9, 9, true}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(tpen_transition::renum_conserv_step(c.r, 5, kept), c.expected) << c.r;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.error ? "internal error in ``tpen_transition::renum_conserv_step()''\n"
                                 "ident out of range ! \n"
                               : "")
            << c.r;
    }
}

TEST(GtWriter, SubsetsRenumberStepReferences) {
    tpen_fichier c;
    c.table_etapes = {tpen_etape(1, 10, 0, 0), tpen_etape(2, 11, 0, 2), tpen_etape(2, 12, 0, 4)};
    c.nb_etapes = 3;
    tpen_transition t0(0, 1, 1), t1(0, 3, 2);
    t0.etapes_amont = {0};
    t0.etapes_aval = {2};
    t1.etapes_amont = {2};
    t1.etapes_aval = {0, 7};
    c.table_transitions = {t0, t1};
    c.nb_transitions = 2;
    const scratch_folder dir("gt_writer");
    const std::string path = dir / "s.gt";
    testing::internal::CaptureStderr();
    // Only steps 0 and 2 and transition 1 are written, so the step references must be renumbered
    // among the written steps.
    ASSERT_TRUE(c.put_gt(path, "s", {0, 2}, {1}));
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string text = slurp(path);
    EXPECT_NE(text.find("Step:\r\nIS: 10 0 0 \r\nNS: 12 0 4 \r\nEndStep:"), std::string::npos);
    // Step 2 is the second written step; 7 lies beyond the table and is kept.
    EXPECT_NE(text.find("Transition:\r\n2 0 3 FR: (1) TO: (0,7)  : \"\"\r\nEndTransition:"),
              std::string::npos);
    // The reference 7 lies past the step table and is the one that raises the error.
    EXPECT_EQ(err, "internal error in ``tpen_transition::renum_conserv_step()''\nident out of range ! \n");
}

TEST(GtWriter, UnknownCodesAreWrittenAsDefaults) {
    tpen_fichier c;
    c.table_outputs = {{"bool", "M"}};
    c.nb_outputs = 1;
    // Step type 0 is written as NS, qualifier 3 as "S", and qualifier 12 as "VIDE", which the
    // reader replaces by N with a message.
    c.table_etapes = {tpen_etape(0, 1, 0, 0, {tpen_action(0, 3, "1"), tpen_action(0, 12, "1")})};
    c.nb_etapes = 1;
    const scratch_folder dir("gt_writer");
    const std::string path = dir / "c.gt";
    const std::string text = write_all(c, path, "c");
    EXPECT_NE(text.find("NS: 1 0 0 \r\nAction:\r\n0 \"S\" : \"1\"\r\n0 \"VIDE\" : \"1\"\r\nEndAction:"),
              std::string::npos);
    std::string err;
    auto back = read_path(path, &err);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->table_etapes[0].type_etape, code_etape::NS);
    EXPECT_EQ(back->table_etapes[0].actions[0].qualificatif, code_qualificatif::S);
    EXPECT_EQ(back->table_etapes[0].actions[1].qualificatif, code_qualificatif::N);
    EXPECT_EQ(err, "type : VIDE non encore implemente !\n remplace par : N\n");
}

TEST(GtWriter, TheNineQualifiersComeBack) {
    tpen_fichier c;
    c.table_outputs = {{"bool", "M"}, {"event", "E"}};
    c.nb_outputs = 2;
    std::vector<tpen_action> actions;
    for (int q = code_qualificatif::premier; q <= code_qualificatif::dernier; ++q)
        actions.emplace_back(q == code_qualificatif::P, q, q % 2 ? "1" : "3s/X1");
    c.table_etapes = {tpen_etape(code_etape::IS, 1, 0, 0, actions)};
    c.nb_etapes = 1;
    const scratch_folder dir("gt_writer");
    const std::string path = dir / "q.gt";
    const std::string text = write_all(c, path, "q");
    std::string err;
    const auto back = read_path(path, &err);
    ASSERT_TRUE(back);
    EXPECT_EQ(err, "");
    EXPECT_EQ(back->table_etapes[0].actions, actions);
    // Writing the read-back chart again gives the same bytes as the first write.
    EXPECT_EQ(write_all(*back, dir / "again.gt", "q"), text);
}

TEST(GtWriter, FilesReadAndWriteBackIdentically) {
    const scratch_folder scratch("gt_writer");
    const std::string dir = scratch.path();
    for (const std::string& file :
         {source_file("examples/demo.gt"), source_file("examples/tank.gt"),
          fixture("negative_numbers.gt"), fixture("smallest_chart.gt")}) {
        auto chart = read_path(file);
        ASSERT_TRUE(chart) << file;
        const std::string out = dir + "/out.gt";
        // Each file is written under its own module name and must come out byte for byte as it was
        // read.
        EXPECT_EQ(write_all(*chart, out, chart->nom_module), slurp(file)) << file;
        // And once more from the written file.
        auto again = read_path(out);
        ASSERT_TRUE(again);
        EXPECT_EQ(write_all(*again, out, again->nom_module), slurp(file)) << file;
    }
}

// The tank example is a chart as the editor builds it: every polyline starts
// at its link's junction level and ends at its element's centre.
TEST(GtWriter, TankExampleHasEditorGeometry) {
    auto c = read_path(source_file("examples/tank.gt"));
    ASSERT_TRUE(c);
    int double_divergences = 0, double_convergences = 0;
    for (const lien_graphique& l : c->table_liens) {
        ASSERT_GE(l.nombre_sousliens(), 2);
        const lien_graphique_elem& own = l.liste_liens[0];
        ASSERT_EQ(own.type_lien, code_element::transition);
        const long junction = own.ligne.coords[1];
        const tpen_transition& t = c->table_transitions.at(own.ident);
        // Grid units are 20 file units; a convergence junction lies 10 above the transition's
        // centre and a divergence 10 below.
        EXPECT_EQ(junction, 20L * t.y + (l.convergence == code_jonction::convergence ? -10 : 10));
        for (const lien_graphique_elem& e : l.liste_liens) {
            const auto& p = e.ligne.coords;
            ASSERT_GE(p.size(), 4u);
            EXPECT_EQ(p[1], junction);
            const int x = e.type_lien == code_element::transition ? t.x : c->table_etapes.at(e.ident).x;
            const int y = e.type_lien == code_element::transition ? t.y : c->table_etapes.at(e.ident).y;
            EXPECT_EQ(p[p.size() - 2], 20L * x);
            EXPECT_EQ(p[p.size() - 1], 20L * y);
            if (e.type_lien == code_element::etape) {
                // A step sub-link must be an upstream step of a convergence or a downstream step
                // of a divergence.
                const auto& refs = l.convergence == code_jonction::convergence ? t.etapes_amont : t.etapes_aval;
                EXPECT_EQ(refs.count(e.ident), 1u);
            }
        }
        // A link with three or more sub-links joins at least two steps.
        if (l.nombre_sousliens() >= 3) ++(l.convergence == code_jonction::convergence ? double_convergences : double_divergences);
    }
    EXPECT_GE(double_convergences, 1);
    EXPECT_GE(double_divergences, 1);
    // An alternative: one step leading to two transitions.
    bool alternative = false;
    for (const tpen_etape& s : c->table_etapes) alternative |= s.transitions_aval.size() >= 2;
    EXPECT_TRUE(alternative);
}

TEST(GtWriter, FailedWriteKeepsThePreviousFile) {
    const scratch_folder scratch("gt_writer");
    const std::string dir = scratch.path();
    const std::string path = dir + "/keep.gt";
    std::ofstream(path, std::ios::binary) << "previous contents";

    // A file size limit makes the write fail part way, as a full disk would.
    bool written;
    {
        // 64 bytes is less than the demo file, so the write stops part way; the limit is lifted
        // when the block ends.
        const file_size_limit limit(64);
        written = demo_chart().put_gt(path, "demo", {0, 1}, {0, 1});
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(slurp(path), "previous contents");
    // The only entry is the original file, so no temporary file is left behind.
    EXPECT_EQ(entries(dir), std::vector<std::string>{"keep.gt"});  // no temporary file left

    EXPECT_FALSE(demo_chart().put_gt(dir + "/missing/x.gt", "x", {}, {}));
    // A directory at the target path is refused rather than replaced.
    EXPECT_FALSE(demo_chart().put_gt(dir, "x", {}, {}));  // a directory is not replaced
    EXPECT_EQ(entries(dir), std::vector<std::string>{"keep.gt"});

    if (geteuid() != 0) {  // permissions do not stop the superuser
        // A read-only file is refused even though its directory is writable.
        chmod(path.c_str(), 0444);  // a read-only file is not replaced
        EXPECT_FALSE(demo_chart().put_gt(path, "demo", {0, 1}, {0, 1}));
        chmod(path.c_str(), 0644);
        // In a read-only directory the replacement cannot be made.
        chmod(dir.c_str(), 0555);
        EXPECT_FALSE(demo_chart().put_gt(path, "demo", {0, 1}, {0, 1}));
        chmod(dir.c_str(), 0755);
        EXPECT_EQ(slurp(path), "previous contents");
    }
}

TEST(GtWriter, ReplacementKeepsPermissionsAndLinks) {
    const scratch_folder scratch("gt_writer");
    const std::string dir = scratch.path();
    const std::string path = dir + "/p.gt";
    std::ofstream(path) << "old";
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(demo_chart().put_gt(path, "demo", {0, 1}, {0, 1}));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The replaced file keeps its 0640 mode rather than taking a default one.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A new file gets the usual mode.
    const mode_t mask = umask(022);
    ASSERT_TRUE(demo_chart().put_gt(dir + "/new.gt", "demo", {0, 1}, {0, 1}));
    umask(mask);
    ASSERT_EQ(stat((dir + "/new.gt").c_str(), &st), 0);
    // With umask 022 a new file gets 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    // Through a relative symbolic link: the link stays, its target changes.
    ASSERT_EQ(mkdir((dir + "/real").c_str(), 0755), 0);
    std::ofstream(dir + "/real/chart.gt") << "old";
    ASSERT_EQ(symlink("real/chart.gt", (dir + "/link.gt").c_str()), 0);
    // The write goes through the relative link to its target in real/.
    ASSERT_TRUE(demo_chart().put_gt(dir + "/link.gt", "demo", {0, 1}, {0, 1}));
    ASSERT_EQ(lstat((dir + "/link.gt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(slurp(dir + "/real/chart.gt").substr(0, 12), "Name: demo\r\n");
    // The target is replaced in place and no other file is left in its directory.
    EXPECT_EQ(entries(dir + "/real"), std::vector<std::string>{"chart.gt"});
}
