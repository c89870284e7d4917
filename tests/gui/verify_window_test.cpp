// Verify in the main window: the exploration runs while the window goes on,
// the Verify window lists the report, the sheet marks what is unreachable
// until the chart changes, and Replay plays a broken property in Run.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/OFD_run_form.h"
#include "editor/OFD_verify_form.h"
#include "tests/gui/main_window_support.h"
#include "tests/verify_chart_text.h"

using namespace kvq_test;

namespace {

// Step 1 goes to step 2 on a and back on !a; transition 3 to step 4 asks
// for b and !b at once, so step 4 is never active.
const std::string demo =
    verify_chart("\"a\": bool\n\"b\": bool\n", "", "IS: 1 3 2\nNS: 2 3 6\nNS: 4 8 6\n",
                 "1 3 4 FR: (0) TO: (1)  : \"a\",\n2 3 8 FR: (1) TO: (0)  : \"!a\",\n"
                 "3 8 4 FR: (0) TO: (2)  : \"b * !b\"",
                 {"!X2", "X1 + X2"});

// Ten loops of four steps, each turned by its own input: about a million
// states of 1024 instants each, long enough to be cancelled.
std::string long_chart() {
    std::string inputs, steps, transitions;
    for (int k = 0; k < 10; ++k) {
        const std::string x = "x" + std::to_string(k);
        inputs += "\"" + x + "\": bool\n";
        for (int j = 0; j < 4; ++j) {
            const int step = 4 * k + j;
            steps += (j ? "NS: " : "IS: ") + std::to_string(step + 1) + " 0 0\n";
            transitions += (step ? ",\n" : "") + std::to_string(step + 1) + " 0 0 FR: (" +
                           std::to_string(step) + ") TO: (" + std::to_string(4 * k + (j + 1) % 4) +
                           ")  : \"" + (j % 2 ? "!" : "") + x + "\"";
        }
    }
    return verify_chart(inputs, "", steps, transitions, {"!(X1 * X2)"});
}

class VerifyWindow : public MainWindow {
protected:
    void open(const std::string& text) {
        const std::string path = dir + "/chart.gt";
        write_file(path, text);
        ASSERT_TRUE(start({path}));
        ASSERT_NE(win->editeur, nullptr);
    }
    // Runs the window's loop until the report is listed (a bounded number of turns).
    void until_listed() {
        for (int turn = 0; turn < 200000 && win->verification && !win->verification->finie(); ++turn)
            win->run_once();
        ASSERT_TRUE(win->verification);
        ASSERT_TRUE(win->verification->finie());
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> lines;
        Fl_Hold_Browser* b = win->verification->resultats;
        for (int k = 1; k <= b->size(); ++k) lines.push_back(b->text(k));
        return lines;
    }
};

}  // namespace

TEST_F(VerifyWindow, ListsTheReportAndMarksWhatIsUnreachableUntilAnEdit) {
    open(demo);
    use(win->bouton_verify);
    until_listed();
    EXPECT_EQ(listed(), (std::vector<std::string>{"assertion 1 \"!X2\": fails after 1 instants",
                                                  "assertion 2 \"X1 + X2\": holds",
                                                  "unstable: never", "unreachable steps: 4",
                                                  "dead transitions: 3", "states: 2 explored"}));
    EXPECT_STREQ(win->verification->etat->label(), "Every behaviour explored.");
    EXPECT_STREQ(win->verification->annulation->label(), "Close");
    // The broken assertion is chosen, ready for Replay.
    EXPECT_EQ(win->verification->resultats->value(), 1);
    EXPECT_TRUE(win->verification->rejouer->active());
    EXPECT_TRUE(win->editeur->a_marques_verification());

    // Choosing a line of a property that holds leaves nothing to replay.
    win->verification->resultats->select(2);
    win->run_once();
    EXPECT_FALSE(win->verification->rejouer->active());

    // An edit drops the marks; the window stays.
    win->editeur->change_nom_module("renamed");
    win->run_once();
    EXPECT_FALSE(win->editeur->a_marques_verification());
    EXPECT_TRUE(win->verification);

    // Close closes it.
    use(win->verification->annulation);
    EXPECT_FALSE(win->verification);
}

TEST_F(VerifyWindow, AnUndoDropsTheMarksToo) {
    open(demo);
    win->editeur->change_nom_module("renamed");
    use(win->bouton_verify);
    until_listed();
    ASSERT_TRUE(win->editeur->a_marques_verification());
    press_key(*win, 'z', FL_CTRL);
    EXPECT_FALSE(win->editeur->a_marques_verification());
}

TEST_F(VerifyWindow, ReplayPlaysTheScenarioToTheBrokenAssertion) {
    open(demo);
    use(win->bouton_verify);
    until_listed();
    use(win->verification->rejouer);
    ASSERT_TRUE(win->jeu);
    ASSERT_NE(win->jeu->rejeu_suivant, nullptr);
    EXPECT_EQ(win->bouton_run->value(), 1);
    EXPECT_STREQ(win->jeu->titre_rejeu->label(), "Replay of assertion 1 \"!X2\": after 1 instant");
    EXPECT_STREQ(win->jeu->etat_rejeu->label(), "Start-up played: Next plays line 1 of 1");
    EXPECT_EQ(win->editeur->etapes_actives_jeu, (std::vector<char>{1, 0, 0}));

    use(win->jeu->rejeu_suivant);
    EXPECT_STREQ(win->jeu->etat_rejeu->label(), "Assertion 1 \"!X2\" fails at this instant");
    EXPECT_FALSE(win->jeu->rejeu_suivant->active());
    EXPECT_EQ(win->editeur->etapes_actives_jeu, (std::vector<char>{0, 1, 0}));

    // Reset replays from start-up; a control used by hand leaves the replay.
    use(win->jeu->reinitialiser);
    EXPECT_STREQ(win->jeu->etat_rejeu->label(), "Start-up played: Next plays line 1 of 1");
    use(win->jeu->instant);
    EXPECT_STREQ(win->jeu->etat_rejeu->label(),
                 "Replay left: the play was changed by hand. Reset replays it.");
    EXPECT_FALSE(win->jeu->rejeu_suivant->active());
}

TEST_F(VerifyWindow, ReplayIsRefusedOnceTheChartChanged) {
    open(demo);
    use(win->bouton_verify);
    until_listed();
    win->editeur->change_nom_module("renamed");
    use(win->verification->rejouer);
    EXPECT_FALSE(win->jeu);
    EXPECT_EQ(user.shown, (std::vector<std::string>{
                              "alert:The chart changed after it was verified.\n"
                              "Verify it again to replay what fails."}));
}

TEST_F(VerifyWindow, CancelStopsAndClosingCancelsToo) {
    open(long_chart());
    use(win->bouton_verify);
    ASSERT_TRUE(win->verification);
    EXPECT_FALSE(win->verification->finie());
    use(win->verification->annulation);
    until_listed();
    EXPECT_STREQ(win->verification->etat->label(), "Cancelled.");
    EXPECT_EQ(listed().back(), "Cancelled: what is not shown to fail is unknown.");
    EXPECT_STREQ(win->verification->legende->label(), "");
    EXPECT_FALSE(win->editeur->a_marques_verification());

    // Closed by the window manager while it explores: the exploration ends
    // with the window.
    use(win->bouton_verify);
    ASSERT_TRUE(win->verification);
    win->verification->fenetre->hide();
    win->run_once();
    EXPECT_FALSE(win->verification);
}
