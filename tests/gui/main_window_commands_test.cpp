// The main window's commands and what must hold before each runs: a chart
// to act on, no play in progress for what changes or replaces the chart,
// and a question before unsaved changes are lost.
#include <gtest/gtest.h>

#include <FL/Fl_Menu_Button.H>

#include <cstring>
#include <string>
#include <vector>

#include "editor/OFD_run_form.h"
#include "tests/gui/main_window_support.h"
#include "tests/play_chart_text.h"

using namespace kvq_test;

namespace {

const std::string no_chart =
    "message:There is no chart in the window.\n"
    "File > New starts a new chart, File > Load opens one.";
const std::string refused_while_played = "alert:The chart is being played: leave Run to change it.";

// Step 1 leads to step 2 on a, step 2 back to step 1 on !a.
const std::string two_steps = play_chart("\"a\": bool\n", "", "IS: 1 3 2\nNS: 2 3 6\n",
                                         "1 3 4 FR: (0) TO: (1)  : \"a\",\n"
                                         "2 3 8 FR: (1) TO: (0)  : \"!a\"");

class MainWindowCommands : public MainWindow {
protected:
    // Reaches a command the way a user does: its menu entry, its widget (a
    // button pressed as the toolkit presses it, a slider moved, the window
    // closed), or its first key.
    bool reach(const commande_principale& c) {
        if (c.dans_un_menu()) return pick(static_cast<Fl_Menu_Button*>(c.widget(*win)), c.index);
        if (!c.widget) return press(c.raccourcis[0]);
        Fl_Widget* w = c.widget(*win);
        if (Fl_Button* b = dynamic_cast<Fl_Button*>(w)) {
            if (b->type() == FL_RADIO_BUTTON)
                b->setonly();
            else if (b->type() == FL_TOGGLE_BUTTON)
                b->value(!b->value());
        }
        return use(w);
    }
    // Presses keys given as the table gives them (FL_CTRL + 'z').
    bool press(int touches) { return press_key(*win, touches & FL_KEY_MASK, touches & ~FL_KEY_MASK); }

    const std::string played = dir + "/played.gt";

    // The window opened on the two-step chart, being played.
    void start_playing() {
        write_file(played, two_steps);
        ASSERT_TRUE(start({played}));
        ASSERT_NE(win->editeur, nullptr);
        win->bouton_run->value(1);
        use(win->bouton_run);
        ASSERT_TRUE(win->jeu);
        user.shown.clear();
    }
};

}  // namespace

// Importing a PLCopen file replaces the chart, which the Run window plays:
// it is refused until Run is left, as Load is.
TEST_F(MainWindowCommands, ImportingWhilePlayedIsRefused) {
    start_playing();
    visugrafcet* played = win->editeur;
    user.answers = {fixture("plcopen/branches.xml"), dir + "/station.gt"};
    pick(win->menu_fichier, 13);
    EXPECT_EQ(user.shown, std::vector<std::string>{refused_while_played});
    EXPECT_EQ(win->editeur, played);
    EXPECT_FALSE(exists(dir + "/station.gt"));
    ASSERT_TRUE(win->jeu);
    // The Run window still plays the same chart, and Run ends cleanly.
    win->jeu->commande(win->jeu->instant);
    win->bouton_run->value(0);
    use(win->bouton_run);
    EXPECT_FALSE(win->jeu);
}

// Reading the command line again opens its chart in a new editor: Run ends
// first, so the Run window never outlives the editor it plays.
TEST_F(MainWindowCommands, ReplacingThePlayedEditorEndsRunFirst) {
    start_playing();
    std::string program = "kvq", file = played;
    char* argv[] = {&program[0], &file[0], nullptr};
    ASSERT_TRUE(win->start_up(2, argv, KVQ_VERSION));
    ASSERT_NE(win->editeur, nullptr);
    EXPECT_FALSE(win->jeu);
    EXPECT_EQ(win->bouton_run->value(), 0);
    EXPECT_FALSE(win->editeur->en_jeu);
}

TEST_F(MainWindowCommands, ExchangeExportsWithoutAChartSaySo) {
    ASSERT_TRUE(start({dir + "/missing.gt"}));
    ASSERT_EQ(win->editeur, nullptr);
    for (int item : {11, 12}) {
        user.shown.clear();
        user.answers = {dir + "/out"};
        EXPECT_TRUE(pick(win->menu_fichier, item));
        EXPECT_EQ(user.shown, std::vector<std::string>{no_chart}) << item;
    }
}

// The menus are built from the table: every entry lands at its index.
TEST_F(MainWindowCommands, EveryMenuEntryLandsAtItsIndex) {
    ASSERT_TRUE(start());
    for (const commande_principale& c : commandes_principales()) {
        if (!c.dans_un_menu()) continue;
        const Fl_Menu_Item* items = static_cast<Fl_Menu_Button*>(c.widget(*win))->menu();
        const char* entry = std::strrchr(c.libelle, '/');
        ASSERT_NE(items[c.index].label(), nullptr) << c.nom;
        EXPECT_STREQ(items[c.index].label(), entry ? entry + 1 : c.libelle) << c.nom;
    }
}

// Without a chart, every command that needs one says once that there is
// none, whether reached by its menu entry, its widget or any of its keys;
// nothing else is shown (no chooser, no input box).
TEST_F(MainWindowCommands, WithoutAChartEveryCommandThatNeedsOneSaysSo) {
    ASSERT_TRUE(start({dir + "/missing.gt"}));
    ASSERT_EQ(win->editeur, nullptr);
    int checked = 0;
    for (const commande_principale& c : commandes_principales()) {
        if (!(c.conditions & exige_graphe)) continue;
        std::vector<std::function<bool()>> ways;
        if (c.widget) ways.push_back([&] { return reach(c); });
        for (int k : c.raccourcis)
            if (k) ways.push_back([&, k] { return press(k); });
        for (const auto& way : ways) {
            user.shown.clear();
            user.answers = {dir + "/out.gt", "name"};
            EXPECT_TRUE(way()) << c.nom;
            EXPECT_EQ(user.shown, std::vector<std::string>{no_chart}) << c.nom;
            ++checked;
        }
        EXPECT_EQ(win->editeur, nullptr) << c.nom;
        EXPECT_EQ(win->bouton_ins->value(), 1) << c.nom;
        EXPECT_EQ(win->bouton_run->value(), 0) << c.nom;
    }
    EXPECT_GT(checked, 0);
    EXPECT_FALSE(exists(dir + "/out.gt"));
}

// While the chart is played, every command that changes or replaces it is
// refused with one alert, and the chart and the play stay as they were.
TEST_F(MainWindowCommands, WhilePlayedEveryCommandThatChangesTheChartIsRefused) {
    start_playing();
    win->editeur->change_nom_module("renamed");  // something to undo, unsaved
    visugrafcet* played = win->editeur;
    for (const commande_principale& c : commandes_principales()) {
        if (!(c.conditions & hors_jeu)) continue;
        user.shown.clear();
        user.answers = {"Discard", fixture("plcopen/branches.xml"), dir + "/other.gt", "name"};
        EXPECT_TRUE(reach(c)) << c.nom;
        EXPECT_EQ(user.shown, std::vector<std::string>{refused_while_played}) << c.nom;
        EXPECT_EQ(win->editeur, played) << c.nom;
        EXPECT_EQ(win->editeur->nom_module, "renamed") << c.nom;
        EXPECT_TRUE(win->jeu) << c.nom;
    }
    EXPECT_FALSE(exists(dir + "/other.gt"));
}

// With unsaved changes, every command that drops the chart asks first;
// Cancel keeps everything.
TEST_F(MainWindowCommands, EveryCommandThatDropsTheChartAsksFirst) {
    ASSERT_TRUE(start());
    win->editeur->change_nom_module("tank");
    visugrafcet* open = win->editeur;
    for (const commande_principale& c : commandes_principales()) {
        if (!(c.conditions & demande_abandon)) continue;
        user.shown.clear();
        user.answers = {"Cancel"};
        EXPECT_TRUE(reach(c)) << c.nom;
        ASSERT_EQ(user.shown.size(), 1u) << c.nom;
        EXPECT_EQ(user.shown[0].rfind("choice:The chart has changes that are not saved.", 0), 0u) << c.nom;
        EXPECT_EQ(win->editeur, open) << c.nom;
        EXPECT_TRUE(win->fenetre->shown()) << c.nom;
    }
}
