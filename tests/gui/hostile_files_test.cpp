// Chart files from anywhere: each one either fails to load with its message,
// leaving the open chart as it was, or loads and then verifies, exports and
// saves what can be read back, draws and re-routes on moves without reading
// outside a table, and empties into a consistent chart.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Window.H>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/kvq_interface.h"
#include "editor/visugrafcet.h"
#include "gtfile/gt_reader.h"
#include "kvq_version.h"
#include "tests/chart_invariants.h"
#include "tests/gui/editor_test_support.h"

using namespace kvq_test;

namespace {

// A small valid chart; the hostile variants start from it.
const std::string kDemo =
    "Name: demo\n\nInput:\n\"a\": bool\n\"go\": event\nEndInput:\n\n"
    "Output:\n\"M\": bool\nEndOutput:\n\n"
    "Step:\nIS: 1 5 2 \nNS: 2 5 6 \nAction:\n0 \"N\" : \"1\"\nEndAction:\nEndStep:\n\n"
    "Transition:\n1 5 4 FR: (0) TO: (1)  : \"a\",\n2 5 8 FR: (1) TO: (0)  : \"go\"\n"
    "EndTransition:\n\n"
    "Link:\nBeginLink: Div:\nIdentT: 0 Line: 100 90 100 100 EndLine:\n"
    "IdentS: 1 Line: 100 90 100 120 EndLine:\nEndLink:\nEndLinkTable:\n\n"
    "Assertion:\n\"a\",\n\"go\"\nEndAssertion:  \n\n";

// A chart with the given step, transition and link sections.
std::string chart(const std::string& steps, const std::string& transitions,
                  const std::string& links, const std::string& outputs = "\"M\": bool\n") {
    // The chart always declares inputs a and b, an empty assertion section and, unless given other
    // outputs, the output M; the three given sections are pasted in unchanged, so each must end
    // with a newline.
    return "Name: hostile\nInput:\n\"a\": bool\n\"b\": bool\nEndInput:\nOutput:\n" + outputs +
           "EndOutput:\nStep:\n" + steps + "EndStep:\nTransition:\n" + transitions +
           "EndTransition:\nLink:\n" + links + "EndLinkTable:\nAssertion:\nEndAssertion:\n";
}

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    // The next search starts just past the inserted text, so a replacement that contains `from` is
    // not found again: replacing " " with " \0" resumes two characters on and never rescans the
    // new space.
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

std::string garbage(std::size_t n) {
    // Starts as all NUL bytes; every byte is overwritten below.
    std::string s(n, '\0');
    // A fixed seed gives the same bytes on every run, so a failing case can be reproduced.
    std::uint32_t x = 2463534242u;
    for (char& c : s) {
        // A 32-bit xorshift step (shifts 13, 17, 5); each byte takes the low eight bits of the
        // state after one step.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xff);
    }
    return s;
}

std::string thousand_sublinks() {
    // One converging link from transition 0 whose thousand sub-links name steps 0 to 999 at x = 0,
    // 20, ... 19980, far beyond the two steps the chart has.
    std::string link = "BeginLink: Conv:\nIdentT: 0 Line: 60 90 60 100 EndLine:\n";
    for (int i = 0; i < 1000; ++i)
        link += "IdentS: " + std::to_string(i) + " Line: " + std::to_string(20 * i) +
                " 90 " + std::to_string(20 * i) + " 40 EndLine:\n";
    // Both steps are NS with no IS, which is why this case expects the check to report "No initial
    // step".
    return chart("NS: 1 3 2 \nNS: 2 4 2 \n", "1 3 5 FR: (0,1) TO:  : \"a\"\n",
                 link + "EndLink:\n");
}

struct hostile_case {
    // Also the test's suffix, so it must be a valid test name.
    const char* name;
    // Built only when the case runs, so the large inputs cost nothing for the other cases.
    std::function<std::string()> text;
    const char* read_error;   // a line the reader writes on stderr; nullptr: the chart loads
    // Unused when read_error is set.
    const char* check_entry;  // for a chart that loads: a text its check report holds
};

const std::vector<hostile_case>& cases() {
    // Built once, on the first call, and kept for the whole run.
    static const std::vector<hostile_case> table = {
        {"empty", [] { return std::string(); },
         "syntax error, unexpected $end, expecting NAME", nullptr},
        {"binary_garbage", [] { return garbage(4096); }, "syntax error, unexpected ", nullptr},
        {"nul_bytes", [] { return replace_all(kDemo, " ", std::string(" \0", 2)); }, nullptr,
         "No error detected ..."},
        {"cr_only_line_ends", [] { return replace_all(kDemo, "\n", "\r"); }, nullptr,
         "No error detected ..."},
        {"ten_megabyte_string",
         [] {
             std::string recep = "a";
             while (recep.size() < 10u * 1024 * 1024) recep += " + a";
             return chart("IS: 1 3 2 \n", "1 3 4 FR: (0) TO:  : \"" + recep + "\"\n", "");
         },
         nullptr, "No error detected ..."},
        {"number_beyond_32_bits", [] { return chart("IS: 1 4294967296 2 \n", "", ""); },
         "number out of range", nullptr},
        {"negative_number_beyond_32_bits", [] { return chart("IS: 1 -2147483649 2 \n", "", ""); },
         "number out of range", nullptr},
        {"hundred_thousand_nested_brackets",
         [] {
             const std::string recep =
                 std::string(100000, '(') + "a * b" + std::string(100000, ')');
             return chart("IS: 1 3 2 \n", "1 3 4 FR: (0) TO:  : \"" + recep + "\"\n", "");
         },
         nullptr, "No error detected ..."},
        {"references_to_nothing",
         [] {
             // Actions name steps 9 and -1, the transition links steps 0 and 5 to 7, and the link
             // names transition 17 and step 42, all absent from a one-step chart; the reader still
             // accepts this text, and the check finds no error.
             return chart("IS: 1 3 2 \nAction:\n9 \"N\" : \"1\"\n-1 \"P\" : \"a\"\nEndAction:\n",
                          "1 3 4 FR: (0,5) TO: (7)  : \"a\"\n",
                          "BeginLink: Div:\nIdentT: 17 Line: 60 90 60 100 EndLine:\n"
                          "IdentS: 42 Line: 60 90 60 160 EndLine:\nEndLink:\n");
         },
         nullptr, "No error detected ..."},
        {"link_with_a_thousand_sublinks", thousand_sublinks, nullptr, "No initial step"},
        {"duplicate_step_numbers",
         [] { return chart("IS: 1 3 2 \nNS: 1 3 6 \n", "1 3 4 FR: (0) TO: (1)  : \"a\"\n", ""); },
         nullptr, "Several steps have the same number: \"1\""},
        {"every_step_type",
         [] {
             // One step of each of the nine step kinds; the check stops at the macro steps.
             return chart("IS: 1 1 1 \nNS: 2 3 1 \nMS: 3 5 1 \nBMS: 4 7 1 \nEMS: 5 9 1 \n"
                          "ES: 6 11 1 \nEIS: 7 13 1 \nSES: 8 15 1 \nSEIS: 9 17 1 \n",
                          "", "");
         },
         nullptr, "Macro Step not yet implemented"},
        {"negative_coordinates",
         [] {
             // All positions are negative, including the polyline's extra bend point.
             return chart("IS: 1 -3 -2 \n", "1 -3 -1 FR: (0) TO:  : \"a\"\n",
                          "BeginLink: Conv:\nIdentT: 0 Line: -60 -30 -60 -20 EndLine:\n"
                          "IdentS: 0 Line: -60 -30 -60 -40 -80 -40 EndLine:\nEndLink:\n");
         },
         nullptr, "No error detected ..."},
        {"dangling_polylines",
         [] {
             // The second polyline spans the full int range, from INT_MAX to INT_MIN on both axes.
             return chart("IS: 1 3 2 \n", "1 3 4 FR: (0) TO:  : \"a\"\n",
                          "BeginLink: Conv:\nIdentT: 0 Line: 60 70 60 80 EndLine:\n"
                          "IdentS: 0 Line: 2147483647 2147483647 -2147483648 -2147483648 "
                          "EndLine:\nEndLink:\n");
         },
         nullptr, "No error detected ..."},
    };
    return table;
}

// A new editor is built for each case, so no case sees what an earlier one left.
class HostileFiles : public ::testing::TestWithParam<hostile_case> {
protected:
    scripted_user user;
    const scratch_folder scratch{"hostile"};
    const std::string dir = scratch.path();
    std::unique_ptr<OFD_editeur> win;
    // The strings are held by pointer, so the char* values in argv stay valid when args grows.
    std::vector<std::unique_ptr<std::string>> args;
    std::vector<char*> argv;

    void SetUp() override {
        for (const char* w : {"kvq"}) args.push_back(std::make_unique<std::string>(w));
        for (auto& a : args) argv.push_back(&(*a)[0]);
        // argv ends with a null pointer, as main's does.
        argv.push_back(nullptr);
        win = std::make_unique<OFD_editeur>(1, argv.data(), KVQ_VERSION);
        // Started with argc 1, that is with no file named; a failure here skips the test body.
        ASSERT_TRUE(win->start_up(1, argv.data(), KVQ_VERSION));
    }
    void TearDown() override {
        // Hidden before win is destroyed; Fl::check then handles the events this produces.
        if (win) win->fenetre->hide();
        Fl::check();
    }

    void pick(Fl_Menu_Button* m, int index) {
        m->value(index);
        m->do_callback();
        // Lets the command run to the end, its boxes answered from user.answers.
        win->run_once();
    }
    void load(const std::string& path) {
        user.answers = {path};
        // File menu item 2 is Load; the chooser returns path.
        pick(win->menu_fichier, 2);
    }
};

TEST_P(HostileFiles, LoadsCleanlyOrKeepsTheOpenChart) {
    const hostile_case& c = GetParam();
    const std::string path = dir + "/" + c.name + ".gt";
    // Binary mode keeps the NUL and CR bytes exactly as written.
    std::ofstream(path, std::ios::binary) << c.text();

    // A chart with unsaved work is open.
    std::ofstream(dir + "/open.gt", std::ios::binary) << kDemo;
    load(dir + "/open.gt");
    visugrafcet* open = win->editeur;
    ASSERT_NE(open, nullptr);
    // Marks the open chart, so a failed load can be shown to have kept it.
    open->nom_module = "unsaved_work";
    // From here on, shown holds only the boxes of the hostile load.
    user.shown.clear();

    testing::internal::CaptureStderr();
    // Captured so the reader's message can be matched below.
    load(path);
    const std::string diagnostics = testing::internal::GetCapturedStderr();

    if (c.read_error) {
        EXPECT_NE(diagnostics.find(c.read_error), std::string::npos) << diagnostics.substr(0, 500);
        EXPECT_EQ(user.shown, (std::vector<std::string>{"chooser:gt file selection|*.gt|",
                                                         "alert:FILE NOT FOUND OR READ ERROR!"}));
        ASSERT_EQ(win->editeur, open);
        EXPECT_EQ(win->editeur->nom_module, "unsaved_work");
        return;
    }
    // A successful load swaps in a new editor object; only the first 500 characters of the
    // diagnostics go into the failure message.
    ASSERT_NE(win->editeur, open) << diagnostics.substr(0, 500);
    visugrafcet& ed = *win->editeur;
    EXPECT_EQ(user.shown, std::vector<std::string>{"chooser:gt file selection|*.gt|"});

    // Checked, exported in the three formats, saved and read back.
    user.shown.clear();
    testing::internal::CaptureStderr();
    win->bouton_check->do_callback();
    win->run_once();
    // The check's stderr output is read and dropped; only the box it shows matters.
    testing::internal::GetCapturedStderr();
    // Exactly one box, the check report.
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_NE(user.shown[0].find(c.check_entry), std::string::npos) << user.shown[0].substr(0, 300);

    for (int format = 0; format < 3; ++format) {
        const std::string pdf = dir + "/export" + std::to_string(format) + ".pdf";
        user.answers = {pdf};
        // Items 5 to 7 are the three PDF exports; each file must start with the PDF header.
        pick(win->menu_fichier, 5 + format);
        EXPECT_EQ(slurp(pdf).substr(0, 8), "%PDF-1.4") << "format " << format;
    }
    const std::string saved = dir + "/saved.gt";
    user.shown.clear();
    user.answers = {saved};
    // Item 3 is Save.
    pick(win->menu_fichier, 3);
    ASSERT_EQ(user.shown.size(), 1u);  // the chooser alone: no alert
    EXPECT_EQ(user.shown[0].rfind("chooser:save gt file|", 0), 0u) << user.shown[0];
    std::ifstream back(saved, std::ios::binary);
    std::ostringstream trace;
    testing::internal::CaptureStderr();
    // The saved file must be readable again; the reader's trace goes to a stream that is not
    // examined.
    EXPECT_NE(read_gt_stream(back, trace, 0), nullptr);
    testing::internal::GetCapturedStderr();

    // Crash-only checks (the sanitizer build reports any read outside a
    // table): drawn at every zoom, with the pointer over every element...
    testing::internal::CaptureStderr();  // link errors of dangling sub-links
    for (int i = 0; i < 9; ++i) {
        (i < 4 ? win->bouton_moins : win->bouton_plus)->do_callback();
        win->run_once();
    }
    for (int x = 10; x < 840; x += 37)
        for (int y = 60; y < 630; y += 41) ed.motion(x, y);

    // ...and every element, link and segment moved, the links re-routed.
    for (int i = 0; i < ed.nb_etapes; ++i) ed.step_xforms_move(i, 200 + 3 * i, 300);
    for (int i = 0; i < ed.nb_transitions; ++i) ed.trans_xforms_move(i, 260, 330 + i);
    for (int k = 0; k < ed.nb_liens; ++k) {
        ed.lien_xforms_move(k, 300, 400);
        // Segment 1 of sub-link 1, then segment 2 of the sub-link numbered nombre_sousliens(), so
        // both ends of the sub-link list are reached.
        ed.souslien_xforms_move(k, 1, 1, 320, 420);
        ed.souslien_xforms_move(k, ed.table_liens[k].nombre_sousliens(), 2, 330, 430);
    }
    ed.xforms_redraw(ed.echelle);
    testing::internal::GetCapturedStderr();

    // Deleting everything leaves an empty, consistent chart: each link goes
    // with its transition. A link read with a transition index that names
    // no transition (the reader keeps such links as they are) has none to go
    // with, and stays.
    std::size_t links_to_nothing = 0;
    for (const lien_graphique& l : ed.table_liens) {
        // A converging link hangs from its downstream transition, any other from its upstream one.
        const int t = l.convergence == code_jonction::convergence ? l.trans_aval() : l.trans_amont();
        if (t < 0 || t >= ed.nb_transitions) ++links_to_nothing;
    }
    while (ed.nb_transitions > 0) ed.sup_transition(0);
    while (ed.nb_etapes > 0) ed.sup_etape(ed.nb_etapes - 1);
    EXPECT_EQ(ed.table_etapes.size(), 0u);
    EXPECT_EQ(ed.table_transitions.size(), 0u);
    EXPECT_EQ(ed.table_liens.size(), links_to_nothing);
    const unsigned broken = chart_invariants::broken(ed);
    // With links left behind, only the count invariants are compared, since those links still name
    // steps and transitions that are gone.
    EXPECT_EQ(chart_invariants::described(links_to_nothing ? broken & chart_invariants::counts : broken),
              "");
    ed.xforms_redraw(ed.echelle);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<hostile_case>& info) {
                             // Gives each case its table name, for example
                             // HostileFiles.LoadsCleanlyOrKeepsTheOpenChart/Table.nul_bytes.
                             return std::string(info.param.name);
                         });

}  // namespace
