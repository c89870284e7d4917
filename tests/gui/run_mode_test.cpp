// Run mode in the main window: the Run window drives the play, the sheet
// shows the tokens and the transitions that fire next, and the chart cannot
// be changed meanwhile.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/kvq_interface.h"
#include "editor/OFD_run_form.h"
#include "editor/visugrafcet.h"
#include "sim/temps_affiche.h"
#include "tests/gui/editor_test_support.h"
#include "tests/gui/main_window_support.h"
#include "tests/play_chart_text.h"

using namespace kvq_test;

namespace {

// Steps 1, 2, 3 at (3, 2), (3, 6), (3, 10); transitions 1, 2, 3 at (3, 4),
// (3, 8), (3, 12): 1 -> 2 on a, 2 -> 3 on go, 3 -> 1 on !a. Step 1 holds M,
// step 2 emits E.
const std::string chain =
    play_chart("\"a\": bool\n\"go\": event\n", "\"M\": bool\n\"E\": event\n",
               "IS: 1 3 2\nAction:\n0 \"N\" : \"1\"\nEndAction:\n"
               "NS: 2 3 6\nAction:\n1 \"P\" : \"1\"\nEndAction:\nNS: 3 3 10\n",
               "1 3 4 FR: (0) TO: (1)  : \"a\",\n2 3 8 FR: (1) TO: (2)  : \"go\",\n"
               "3 3 12 FR: (2) TO: (0)  : \"!a\"");

class RunMode : public ::testing::Test {
protected:
    scripted_user user;
    const scratch_folder scratch{"run_mode"};
    std::unique_ptr<OFD_editeur> win;

    void TearDown() override {
        if (win) win->fenetre->hide();
        Fl::check();
    }

    // The main window with the chart `text` loaded from a file.
    void start(const std::string& text) {
        const std::string path = scratch / "chart.gt";
        write_file(path, text);
        char name[] = "kvq";
        char* argv[] = {name, nullptr};
        win = std::make_unique<OFD_editeur>(1, argv, KVQ_VERSION);
        ASSERT_TRUE(win->start_up(1, argv, KVQ_VERSION));
        user.answers = {path};
        pick(win->menu_fichier, 2);
        ASSERT_TRUE(win->editeur);
        settle();
    }

    void use(Fl_Widget* w) {
        w->do_callback();
        win->run_once();
    }
    void pick(Fl_Menu_Button* m, int index) {
        m->value(index);
        use(m);
    }
    // Clicks a toggle or check button of the Run window, as the toolkit does.
    void toggle(Fl_Button* b) {
        b->value(!b->value());
        use(b);
    }
    void settle() {
        for (int i = 0; i < 10; ++i) {
            Fl::check();
            Fl::flush();
        }
    }

    Fl_Button* run_button(const char* label) {
        return find_widget<Fl_Button>(win->jeu->fenetre, label);
    }

    // Where a step's token goes, and the middle of a transition's bar.
    rgb token_pixel(int step) {
        const vue_feuille v = win->editeur->vue();
        const tpen_etape& e = win->editeur->table_etapes[static_cast<std::size_t>(step)];
        return window_pixel(win->fenetre, static_cast<int>(v.cell_px(e.x)),
                            static_cast<int>(v.cell_py(e.y) + v.s / 4));
    }
    rgb bar_pixel(int transition) {
        const vue_feuille v = win->editeur->vue();
        const tpen_transition& t =
            win->editeur->table_transitions[static_cast<std::size_t>(transition)];
        return window_pixel(win->fenetre, static_cast<int>(v.cell_px(t.x)),
                            static_cast<int>(v.cell_py(t.y)));
    }
    // Tokens of the three steps and colours of the three bars, as seen.
    std::string sheet() {
        settle();
        std::string s;
        const int steps = static_cast<int>(win->editeur->table_etapes.size());
        const int transitions = static_cast<int>(win->editeur->table_transitions.size());
        for (int i = 0; i < steps; ++i) s += token_pixel(i) == colour_of(COULEUR_JETON) ? "o" : ".";
        s += " ";
        for (int i = 0; i < transitions; ++i) {
            const rgb c = bar_pixel(i);
            s += c == colour_of(COULEUR_FRANCHISSABLE) ? "F" : c == colour_of(FL_BLACK) ? "-" : "?";
        }
        return s;
    }
    std::string status() { return win->jeu->etat->label(); }
    std::string outputs() {
        std::string s;
        for (Fl_Box* b : win->jeu->sorties) s += std::string(s.empty() ? "" : ", ") + b->label();
        return s;
    }
    std::string chart_text() {
        std::ostringstream out;
        win->editeur->put_gt(out, "chain", win->editeur->ens_ident_etapes(),
                             win->editeur->ens_ident_transitions());
        return out.str();
    }
};

}  // namespace

TEST_F(RunMode, TheRunWindowPlaysTheChartOnTheSheet) {
    start(chain);
    EXPECT_EQ(sheet(), "... ---");
    toggle(win->bouton_run);
    ASSERT_TRUE(win->jeu);
    EXPECT_EQ(win->bouton_run->value(), 1);
    EXPECT_TRUE(win->jeu->fenetre->shown());
    EXPECT_EQ(status(), "Instant 0, round 0 next");
    EXPECT_EQ(sheet(), "o.. ---");

    toggle(run_button("a"));  // instant 0 runs with a at 0 first; instant 1: t1 fires next
    EXPECT_EQ(sheet(), "o.. F--");
    EXPECT_EQ(status(), "Instant 1, round 0 next");
    use(run_button("Round"));
    EXPECT_EQ(sheet(), ".o. ---");
    EXPECT_EQ(status(), "Instant 1, round 1 next");
    use(run_button("Round"));
    EXPECT_EQ(status(), "Instant 1: stable after 1 round");
    EXPECT_EQ(outputs(), "M = 0, E: emitted");
    EXPECT_STREQ(win->jeu->evenements->value(), "E");

    use(run_button("go"));  // a new instant, waiting for its round 0
    EXPECT_EQ(run_button("go")->value(), 1);
    EXPECT_EQ(status(), "Instant 2, round 0 next");
    EXPECT_EQ(sheet(), ".o. -F-");
    use(run_button("Instant"));
    EXPECT_EQ(run_button("go")->value(), 0);
    EXPECT_EQ(sheet(), "..o ---");
    EXPECT_EQ(status(), "Instant 2: stable after 1 round");
    EXPECT_EQ(outputs(), "M = 0, E: -");
    EXPECT_STREQ(win->jeu->evenements->value(), "");

    toggle(run_button("a"));
    EXPECT_EQ(sheet(), "..o --F");
    use(run_button("Instant"));
    EXPECT_EQ(sheet(), "o.. ---");
    EXPECT_EQ(outputs(), "M = 1, E: -");

    use(run_button("tick"));
    use(run_button("Reset"));
    EXPECT_EQ(status(), "Instant 0, round 0 next");
    EXPECT_EQ(run_button("tick")->value(), 0);
    EXPECT_EQ(outputs(), "M = 0, E: -");
    EXPECT_EQ(sheet(), "o.. ---");

    toggle(win->bouton_run);  // leaves Run
    EXPECT_FALSE(win->jeu);
    EXPECT_EQ(win->bouton_run->value(), 0);
    EXPECT_EQ(sheet(), "... ---");
    EXPECT_TRUE(user.shown_as("alert").empty());
}

// Steps 1, 2 at (3, 2), (3, 6); transition 1 at (3, 4) fires once step 1 has
// been active for 3 s, transition 2 at (3, 8) on a.
const std::string timed =
    play_chart("\"a\": bool\n", "", "IS: 1 3 2\nNS: 2 3 6\n",
               "1 3 4 FR: (0) TO: (1)  : \"3s/X1\",\n2 3 8 FR: (1) TO: (0)  : \"a\"");

// The clock: Wait moves it on by the duration typed (Enter in the field too)
// and the transition fires when its delay is over; meanwhile the time left
// is written left of the transition's number. A text that is no duration is
// refused and the clock stays.
TEST_F(RunMode, WaitMovesTheClockAndTheTimeLeftIsShown) {
    start(timed);
    toggle(win->bouton_run);
    ASSERT_TRUE(win->jeu);
    OFD_run_form& run = *win->jeu;
    auto clock = [&] { return std::string(run.horloge->label()); };
    // Blue pixels (the time-left colour, smoothed or not) left of t1's number.
    auto time_left_drawn = [&] {
        settle();
        const vue_feuille v = win->editeur->vue();
        const int s = static_cast<int>(v.s);
        const int x0 = static_cast<int>(v.cell_px(3)) - 3 * s, y0 = static_cast<int>(v.cell_py(4)) - s / 3;
        const int w = 2 * s, h = (2 * s) / 3;
        win->fenetre->make_current();
        unsigned char* p = fl_read_image(nullptr, x0, y0, w, h);
        int blue = 0;
        for (int i = 0; i < w * h; ++i)
            if (p[3 * i + 2] > p[3 * i] + 60 && p[3 * i + 2] > p[3 * i + 1] + 60) ++blue;
        delete[] p;
        return blue > 0;
    };
    EXPECT_EQ(clock(), "Time: 0 s");
    EXPECT_EQ(restants_transitions(run.seance()),
              (std::vector<std::pair<int, duree_ms>>{{0, 3000}}));
    EXPECT_TRUE(time_left_drawn());

    run.duree->value("2s");
    use(run.attendre);
    EXPECT_EQ(clock(), "Time: 2 s");
    EXPECT_EQ(sheet(), "o. --");
    EXPECT_EQ(restants_transitions(run.seance()),
              (std::vector<std::pair<int, duree_ms>>{{0, 1000}}));

    run.duree->value("3 s");
    use(run.attendre);
    EXPECT_EQ(user.shown_as("alert"),
              std::vector<std::string>{"Wait: \"3 s\" is not a duration.\nType a number from 1 "
                                       "to 1000000000 followed at once by ms, s or min, as "
                                       "500ms, 3s or 2min."});
    EXPECT_EQ(clock(), "Time: 2 s");

    run.duree->value("999ms");
    use(run.duree);  // Enter in the field
    EXPECT_EQ(clock(), "Time: 2.999 s");
    EXPECT_EQ(sheet(), "o. --");
    run.duree->value("1ms");
    use(run.attendre);
    EXPECT_EQ(clock(), "Time: 3 s");
    EXPECT_EQ(sheet(), ".o --");
    EXPECT_EQ(status(), "Instant 1: stable after 1 round");  // a timer instant
    EXPECT_TRUE(restants_transitions(run.seance()).empty());
    EXPECT_FALSE(time_left_drawn());

    use(run.reinitialiser);
    EXPECT_EQ(clock(), "Time: 0 s");
    EXPECT_EQ(sheet(), "o. --");
}

// Real time: the clock follows the wall clock, ten times faster with x10;
// it stops with the toggle and with the Run window.
TEST_F(RunMode, RealTimeFollowsTheWallClock) {
    using namespace std::chrono;
    start(timed);
    toggle(win->bouton_run);
    ASSERT_TRUE(win->jeu);
    OFD_run_form& run = *win->jeu;
    toggle(run.temps_reel);
    EXPECT_TRUE(run.en_temps_reel());
    duree_ms before = run.seance().maintenant();
    run.suivre_temps_reel(run.temps_reel_suivi() + milliseconds(1200));
    EXPECT_EQ(run.seance().maintenant() - before, 1200);
    EXPECT_EQ(sheet(), "o. --");

    toggle(run.fois_dix);
    before = run.seance().maintenant();
    run.suivre_temps_reel(run.temps_reel_suivi() + microseconds(250500));
    EXPECT_EQ(run.seance().maintenant() - before, 2505);
    EXPECT_EQ(sheet(), ".o --");

    toggle(run.temps_reel);
    EXPECT_FALSE(run.en_temps_reel());
    toggle(run.temps_reel);
    toggle(win->bouton_run);  // leaves Run with real time on
    EXPECT_FALSE(win->jeu);
    Fl::wait(0.3);  // a tick left behind would play a closed session
    EXPECT_EQ(sheet(), ".. --");
}

TEST_F(RunMode, TheChartCannotBeChangedWhilePlayed) {
    start(chain);
    win->editeur->change_nom_module("renamed");  // something undo could take back
    const std::string before = chart_text();
    use(win->bouton_del);
    toggle(win->bouton_run);
    ASSERT_TRUE(win->jeu);

    pick(win->menu_fichier, 0);  // New
    pick(win->menu_fichier, 1);  // Name
    pick(win->menu_fichier, 2);  // Load
    for (int item = 0; item < 3; ++item) pick(win->menu_io, item);
    press_key(*win, 'z', FL_CTRL);  // undo
    press_key(*win, 'y', FL_CTRL);  // redo
    const std::string refused = "The chart is being played: leave Run to change it.";
    EXPECT_EQ(user.shown_as("alert"), std::vector<std::string>(8, refused));

    // A press on a step in Del mode, and on free sheet in Ins mode.
    const vue_feuille v = win->editeur->vue();
    const int sx = static_cast<int>(v.cell_px(3)), sy = static_cast<int>(v.cell_py(2));
    win->editeur->motion(sx, sy);
    win->editeur->push(sx, sy);
    win->editeur->release(sx, sy);
    use(win->bouton_ins);
    win->editeur->motion(sx + 200, sy);
    win->editeur->push(sx + 200, sy);
    win->editeur->release(sx + 200, sy);
    EXPECT_EQ(chart_text(), before);
    EXPECT_EQ(sheet(), "o.. ---");  // no highlight painted over the tokens

    use(win->bouton_check);  // looks at the chart only
    EXPECT_EQ(user.shown.back(), "message:No error detected ...");

    toggle(win->bouton_run);
    EXPECT_EQ(win->editeur->mode, mode_edition::ins);
    EXPECT_EQ(chart_text(), before);
    user.answers = {"Discard"};  // the name changed before Run is not saved
    pick(win->menu_fichier, 0);  // New works again
    EXPECT_TRUE(win->editeur->table_etapes.empty());
}

TEST_F(RunMode, ClosingTheRunWindowLeavesRun) {
    start(chain);
    toggle(win->bouton_run);
    ASSERT_TRUE(win->jeu);
    win->jeu->fenetre->hide();
    win->run_once();
    EXPECT_FALSE(win->jeu);
    EXPECT_EQ(win->bouton_run->value(), 0);
    EXPECT_EQ(sheet(), "... ---");
}

TEST_F(RunMode, AChartThatCannotBePlayedSaysWhy) {
    start(play_chart("\"a\": bool\n", "", "IS: 1 3 2\nNS: 2 3 6\n",
                     "1 3 4 FR: (0) TO: (1)  : \"a +\""));
    toggle(win->bouton_run);
    EXPECT_FALSE(win->jeu);
    EXPECT_EQ(win->bouton_run->value(), 0);
    EXPECT_EQ(user.shown_as("alert"),
              std::vector<std::string>{"This chart cannot be played: transition t1: receptivity "
                                       "\"a +\" is not a valid expression"});
}

TEST_F(RunMode, WithoutAChartThereIsNothingToPlay) {
    char name[] = "kvq";
    char missing[] = "/nonexistent/chart.gt";
    char* argv[] = {name, missing, nullptr};
    win = std::make_unique<OFD_editeur>(2, argv, KVQ_VERSION);
    ASSERT_TRUE(win->start_up(2, argv, KVQ_VERSION));
    ASSERT_FALSE(win->editeur);
    toggle(win->bouton_run);
    EXPECT_FALSE(win->jeu);
    EXPECT_EQ(win->bouton_run->value(), 0);
    EXPECT_EQ(user.shown_as("message"),
              std::vector<std::string>{"There is no chart in the window.\n"
                                       "File > New starts a new chart, File > Load opens one."});
}
