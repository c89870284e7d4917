// Nothing is lost without a word: Quit, closing the window, New and Load
// ask before dropping unsaved changes, Escape never closes the window; and
// the shortcuts and the mouse wheel beside the buttons.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Slider.H>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/gui/main_window_support.h"

using namespace kvq_test;

namespace {

const std::string question =
    "choice:The chart has changes that are not saved.\nSave them before going on?|Cancel|Save|Discard";

class UnsavedChanges : public MainWindow {
public:  // the commands' table below uses these too
    using MainWindow::dir;
    using MainWindow::pick;
    using MainWindow::start;
    using MainWindow::user;
    using MainWindow::win;

    // A chart file to load, named other.
    std::string other_chart() {
        tpen_fichier f;
        f.add_fin_etape(tpen_etape(1, 1, 2, 2));
        const std::string path = dir + "/other.gt";
        EXPECT_TRUE(f.put_gt(path, "other", f.ens_ident_etapes(), f.ens_ident_transitions()));
        return path;
    }

    // Names the chart and adds a step in Ins mode: two unsaved changes.
    void edit() {
        win->editeur->change_nom_module("tank");
        click(*win->editeur, 100, 120);
        ASSERT_TRUE(win->editeur->modifie());
    }

    // A key as the toolkit hands it over when no widget took it.
    bool key(int keysym, int state) { return press_key(*win, keysym, state); }

    // The wheel over the sheet.
    void wheel(int dx, int dy, int state) { turn_wheel(*win, dx, dy, state); }
};

// One of the four commands that drop the chart; true when it went on.
struct command {
    const char* name;
    std::function<bool(UnsavedChanges&)> run;
};

const std::vector<command> commands = {
    {"Quit", [](UnsavedChanges& t) { return !t.pick(t.win->menu_fichier, 10); }},
    {"close",
     [](UnsavedChanges& t) {
         t.win->fenetre->do_callback();  // what the window manager's close does
         return !t.win->run_once() && !t.win->fenetre->shown();
     }},
    {"New",
     [](UnsavedChanges& t) {
         t.pick(t.win->menu_fichier, 0);
         return t.win->editeur->nb_etapes == 0 && t.win->editeur->nom_module.empty() &&
                !t.win->editeur->modifie();
     }},
    {"Load",
     [](UnsavedChanges& t) {
         t.pick(t.win->menu_fichier, 2);
         return t.win->editeur->nom_module == "other";
     }},
};

}  // namespace

TEST_F(UnsavedChanges, EachAnswerForEachCommand) {
    const std::string load = other_chart();
    const std::string saved = dir + "/saved.gt";
    for (const command& c : commands) {
        for (const std::string answer : {"Save", "Discard", "Cancel"}) {
            const std::string what = std::string(c.name) + " " + answer;
            std::remove(saved.c_str());
            ASSERT_TRUE(start());
            edit();
            visugrafcet* before = win->editeur;
            user.shown.clear();
            user.answers = {answer};
            if (answer == "Save") user.answers.push_back(saved);
            if (std::string(c.name) == "Load") user.answers.push_back(load);
            const bool went_on = c.run(*this);
            ASSERT_FALSE(user.shown.empty()) << what;
            EXPECT_EQ(user.shown[0], question) << what;
            if (answer == "Save") {
                EXPECT_EQ(user.shown[1], "chooser:save gt file|*.gt|tank.gt") << what;
                const std::string text = slurp(saved);
                EXPECT_NE(text.find("NS: 1 3 2 "), std::string::npos) << what << "\n" << text;
            } else {
                EXPECT_FALSE(exists(saved)) << what;
            }
            EXPECT_EQ(went_on, answer != "Cancel") << what;
            if (answer == "Cancel") {
                // Everything as it was.
                EXPECT_EQ(user.shown.size(), 1u) << what;
                EXPECT_EQ(win->editeur, before) << what;
                EXPECT_TRUE(win->editeur->modifie()) << what;
                EXPECT_EQ(win->editeur->nb_etapes, 1) << what;
                EXPECT_TRUE(win->fenetre->shown()) << what;
            }
        }
    }
}

TEST_F(UnsavedChanges, ASaveThatFailsStopsTheCommand) {
    ASSERT_TRUE(start());
    edit();
    user.answers = {"Save", "!cancel"};  // the save chooser cancelled
    EXPECT_TRUE(pick(win->menu_fichier, 10));
    win->editeur->change_nom_module("");  // a save without a name is refused
    user.answers = {"Save"};
    visugrafcet* before = win->editeur;
    pick(win->menu_fichier, 0);
    EXPECT_EQ(win->editeur, before);
    EXPECT_EQ(user.shown.back(), "alert:Name the project first!");
}

TEST_F(UnsavedChanges, WithoutChangesNothingIsAsked) {
    const std::string load = other_chart();
    for (const command& c : commands) {
        ASSERT_TRUE(start());
        user.shown.clear();
        user.answers = {load};
        EXPECT_TRUE(c.run(*this)) << c.name;
        EXPECT_TRUE(user.shown_as("choice").empty()) << c.name;
    }
    // Undone back to the saved state, the chart is unchanged again.
    ASSERT_TRUE(start());
    edit();
    ASSERT_TRUE(win->editeur->annule_geste());
    ASSERT_TRUE(win->editeur->annule_geste());
    user.shown.clear();
    EXPECT_FALSE(pick(win->menu_fichier, 10));
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(UnsavedChanges, EscapeNeverClosesTheMainWindow) {
    for (bool modified : {false, true}) {
        ASSERT_TRUE(start());
        if (modified) edit();
        user.shown.clear();
        EXPECT_TRUE(key(FL_Escape, 0));
        EXPECT_TRUE(win->fenetre->shown());
        EXPECT_TRUE(user.shown.empty());
    }
}

TEST_F(UnsavedChanges, ShortcutsBesideTheButtons) {
    ASSERT_TRUE(start());
    edit();
    ASSERT_EQ(win->editeur->nb_etapes, 1);
    key('z', FL_CTRL);
    EXPECT_EQ(win->editeur->nb_etapes, 0);
    key('z', FL_CTRL);
    EXPECT_EQ(win->editeur->nom_module, "");
    key('z', FL_CTRL | FL_SHIFT);
    EXPECT_EQ(win->editeur->nom_module, "tank");
    key('y', FL_CTRL);
    EXPECT_EQ(win->editeur->nb_etapes, 1);
    // The buttons' own shortcuts are theirs still.
    Fl::e_keysym = 'm';
    Fl::e_state = FL_CTRL;
    Fl::handle(FL_SHORTCUT, win->fenetre);
    win->run_once();
    EXPECT_EQ(win->editeur->mode, mode_edition::mov);

    user.shown.clear();
    user.answers = {dir + "/tank.gt"};
    key('s', FL_CTRL);
    EXPECT_EQ(user.shown, std::vector<std::string>{"chooser:save gt file|*.gt|tank.gt"});
    EXPECT_FALSE(win->editeur->modifie());
    user.shown.clear();
    key('o', FL_CTRL);  // nothing chosen: nothing happens
    EXPECT_EQ(user.shown, std::vector<std::string>{"chooser:gt file selection|*.gt|"});
    key('n', FL_CTRL);
    EXPECT_EQ(win->editeur->nb_etapes, 0);
    EXPECT_EQ(win->editeur->nom_module, "");
    EXPECT_TRUE(key('x', FL_CTRL));  // not ours
    EXPECT_FALSE(key('q', FL_CTRL));
}

TEST_F(UnsavedChanges, TheWheelScrollsThroughTheSlidersAndZoomsWithCtrl) {
    ASSERT_TRUE(start());
    wheel(0, 3, 0);
    EXPECT_DOUBLE_EQ(win->slider_v_fin->value() + win->slider_v_gros->value(), 180);
    EXPECT_EQ(win->editeur->decalage_y, 180);
    wheel(0, -10, 0);  // not above the top
    EXPECT_EQ(win->editeur->decalage_y, 0);
    EXPECT_DOUBLE_EQ(win->slider_v_fin->value() + win->slider_v_gros->value(), 0);
    wheel(0, 2, FL_SHIFT);
    EXPECT_EQ(win->editeur->decalage_x, 120);
    wheel(1, 0, 0);  // a wheel that turns sideways
    EXPECT_EQ(win->editeur->decalage_x, 180);
    EXPECT_DOUBLE_EQ(win->slider_h_fin->value() + win->slider_h_gros->value(), 180);
    // Far down, the coarse slider takes over; the sum is the offset.
    for (int i = 0; i < 40; ++i) wheel(0, 5, 0);
    EXPECT_EQ(win->editeur->decalage_y, 11000);
    EXPECT_LE(win->slider_v_fin->value(), 1000);
    EXPECT_DOUBLE_EQ(win->slider_v_fin->value() + win->slider_v_gros->value(), 11000);

    // Ctrl and the wheel go through the zoom buttons' scales, about the
    // pointer at window x 400, sheet x 390: the sheet's point 390 + 180
    // pixels in at scale 30 is 760 at 40, still under the pointer.
    wheel(0, -1, FL_CTRL);
    EXPECT_EQ(win->echelle_courante(), 40);
    EXPECT_EQ(win->editeur->echelle, 40);
    EXPECT_DOUBLE_EQ(win->slider_h_fin->value() + win->slider_h_gros->value(), 760 - 390);
    for (int i = 0; i < 12; ++i) wheel(0, 1, FL_CTRL);
    EXPECT_EQ(win->echelle_courante(), 5);
}

TEST_F(UnsavedChanges, ImportingAsksAsLoadDoes) {
    ASSERT_TRUE(start());
    edit();
    user.shown.clear();
    user.answers = {"Cancel"};
    pick(win->menu_fichier, 13);  // Import PLCopen
    EXPECT_EQ(user.shown, std::vector<std::string>{question});
    EXPECT_EQ(win->editeur->nb_etapes, 1);
    EXPECT_TRUE(win->editeur->modifie());
    user.shown.clear();
    user.answers = {"Discard"};  // then the file chooser, cancelled
    pick(win->menu_fichier, 13);
    ASSERT_EQ(user.shown.size(), 2u);
    EXPECT_EQ(user.shown[1].rfind("chooser:PLCopen XML file selection", 0), 0u) << user.shown[1];
}
