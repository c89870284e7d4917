// Where the chart's files go and what the window says of them: Save
// proposes the file the chart was last loaded from or saved to, and asks
// before it replaces another file; the exports propose the same folder; the
// title shows the file's name and whether the chart has unsaved changes.
#include <gtest/gtest.h>

#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>

#include <string>
#include <utility>
#include <sys/stat.h>
#include <vector>

#include "tests/gui/main_window_support.h"

using namespace kvq_test;

namespace {

const std::string dash = " \u2014 kvq";  // between the file's name and the program's

std::string replace_question(const std::string& path) {
    return "choice:The file \"" + path + "\" already exists.\nReplace it?|Cancel|Replace|";
}

class ChartFiles : public MainWindow {
protected:
    // The sample tank chart in a folder of its own, away from the current one.
    std::string tank_in_orig() {
        mkdir((dir + "/orig").c_str(), 0755);
        const std::string path = dir + "/orig/tank.gt";
        write_file(path, slurp(source_file("examples/tank.gt")));
        return path;
    }
    void load(const std::string& path) {
        user.answers = {path};
        pick(win->menu_fichier, 2);
        ASSERT_NE(win->editeur, nullptr);
        user.shown.clear();
    }
    // A new step in Ins mode: an unsaved change.
    void add_step() {
        use(win->bouton_ins);
        click(*win->editeur, 700, 500);
        win->run_once();
    }
    // File > Save with these answers to its boxes; the boxes shown.
    std::vector<std::string> save(std::vector<std::string> answers) {
        user.shown.clear();
        user.answers = std::move(answers);
        pick(win->menu_fichier, 3);
        return user.shown;
    }
    std::string title() const { return win->fenetre->label() ? win->fenetre->label() : ""; }
    // Pixels of the top bar's free space, right of the mode buttons, that
    // are not the window's background: the file's name as shown there.
    int ink_right_of_the_modes() {
        for (int i = 0; i < 10; ++i) {
            Fl::check();
            Fl::flush();
        }
        win->fenetre->make_current();
        unsigned char* p = fl_read_image(nullptr, 785, 20, 90, 30);
        const rgb background = colour_of(win->fenetre->color());
        int n = 0;
        for (int i = 0; i < 90 * 30; ++i) n += rgb{p[3 * i], p[3 * i + 1], p[3 * i + 2]} != background;
        delete[] p;
        return n;
    }
};

}  // namespace

// Ctrl+S on a chart opened from another folder proposes that very file, and
// writes it without asking: it is the chart's own.
TEST_F(ChartFiles, SaveProposesTheFileThatIsOpen) {
    ASSERT_TRUE(start());
    const std::string tank = tank_in_orig();
    load(tank);
    add_step();
    const int steps = win->editeur->nb_etapes;
    user.answers = {tank};
    press_key(*win, 's', FL_CTRL);
    EXPECT_EQ(user.shown, std::vector<std::string>{"chooser:save gt file|*.gt|" + tank});
    EXPECT_FALSE(win->editeur->modifie());
    ASSERT_TRUE(start({tank}));
    EXPECT_EQ(win->editeur->nb_etapes, steps);
}

// A chart imported into hand.gt belongs to hand.gt, whatever its project
// name (the POU's, Station).
TEST_F(ChartFiles, AnImportedChartIsSavedWhereItWasImportedTo) {
    ASSERT_TRUE(start());
    const std::string xml = dir + "/hand.xml", gt = dir + "/hand.gt";
    write_file(xml, slurp(fixture("plcopen/branches.xml")));
    user.answers = {xml, gt};
    pick(win->menu_fichier, 13);
    ASSERT_EQ(win->editeur->nom_module, "Station");
    EXPECT_EQ(save({gt}), std::vector<std::string>{"chooser:save gt file|*.gt|" + gt});
}

// Save onto a file that is not the chart's own asks first: Cancel leaves the
// file alone, Replace writes it, and the chart then belongs to it.
TEST_F(ChartFiles, SavingOverAnotherFileAsksFirst) {
    ASSERT_TRUE(start());
    load(tank_in_orig());
    const std::string other = dir + "/other.gt";
    write_file(other, "a file of its own\n");
    const std::string chooser = "chooser:save gt file|*.gt|";
    EXPECT_EQ(save({other, "Cancel"}),
              (std::vector<std::string>{chooser + dir + "/orig/tank.gt", replace_question(other)}));
    EXPECT_EQ(slurp(other), "a file of its own\n");
    EXPECT_EQ(title(), "tank.gt" + dash);

    EXPECT_EQ(save({other, "Replace"}).size(), 2u);
    EXPECT_NE(slurp(other).find("Name: other"), std::string::npos);
    EXPECT_EQ(title(), "other.gt" + dash);
    // From now on the chart's own file: no question.
    EXPECT_EQ(save({other}), std::vector<std::string>{chooser + other});
}

// The exports propose the chart's folder, and ask before replacing a file.
TEST_F(ChartFiles, ExportsProposeTheChartsFolder) {
    ASSERT_TRUE(start());
    load(tank_in_orig());
    const std::string orig = dir + "/orig/";
    struct Case { int item; const char* proposal; };
    const std::vector<Case> cases = {
        {5, "export pdf file|*.pdf|tank_export.pdf"},
        {6, "export pdf file|*.pdf|tank_export.pdf"},
        {11, "export svg file|*.svg|tank.svg"},
        {12, "export PLCopen XML file|*.xml|tank.xml"},
    };
    for (const Case& c : cases) {
        const std::string p = c.proposal;
        const std::string name = p.substr(p.rfind('|') + 1);
        user.shown.clear();
        user.answers = {orig + name};
        pick(win->menu_fichier, c.item);
        ASSERT_FALSE(user.shown.empty());
        EXPECT_EQ(user.shown[0], "chooser:" + p.substr(0, p.rfind('|') + 1) + orig + name);
        // Written the first time, asked about the second: kept on Cancel.
        if (c.item == 6) {
            EXPECT_EQ(user.shown.size(), 2u);
            EXPECT_EQ(user.shown[1], replace_question(orig + name));
        }
        EXPECT_TRUE(exists(orig + name)) << name;
    }
    // A new chart proposes its name in the same folder.
    pick(win->menu_fichier, 0);
    win->editeur->change_nom_module("pump");
    EXPECT_EQ(save({}), std::vector<std::string>{"chooser:save gt file|*.gt|" + orig + "pump.gt"});
}

// The title names the file and marks unsaved changes, after every edit,
// undo, redo, save and load; "kvq" alone for a chart without a file. Without
// a window manager to show the title, the top bar shows the same.
TEST_F(ChartFiles, TheTitleShowsTheFileAndItsUnsavedChanges) {
    ASSERT_TRUE(start());
    EXPECT_EQ(title(), "kvq");
    EXPECT_STREQ(win->etiquette_fichier->label(), "");
    EXPECT_EQ(ink_right_of_the_modes(), 0);
    const std::string tank = tank_in_orig();
    load(tank);
    EXPECT_EQ(title(), "tank.gt" + dash);
    EXPECT_STREQ(win->etiquette_fichier->label(), "tank.gt");
    EXPECT_GT(ink_right_of_the_modes(), 30);
    EXPECT_STREQ(win->etiquette_fichier->tooltip(), tank.c_str());
    add_step();
    EXPECT_EQ(title(), "tank.gt*" + dash);
    EXPECT_STREQ(win->etiquette_fichier->label(), "tank.gt*");
    press_key(*win, 'z', FL_CTRL);
    EXPECT_EQ(title(), "tank.gt" + dash);
    press_key(*win, 'y', FL_CTRL);
    EXPECT_EQ(title(), "tank.gt*" + dash);
    save({dir + "/pump.gt"});
    EXPECT_EQ(title(), "pump.gt" + dash);
    user.answers = {"Discard"};
    pick(win->menu_fichier, 0);
    EXPECT_EQ(title(), "kvq");
    EXPECT_STREQ(win->etiquette_fichier->label(), "");
    EXPECT_EQ(ink_right_of_the_modes(), 0);
    // A name the toolkit would read as symbols shows as it is.
    const std::string odd = dir + "/a&b@c.gt";
    write_file(odd, slurp(tank));
    load(odd);
    EXPECT_EQ(title(), "a&b@c.gt" + dash);
    EXPECT_STREQ(win->etiquette_fichier->label(), "a&&b@@c.gt");
    // Opened from the command line.
    ASSERT_TRUE(start({tank}));
    EXPECT_EQ(title(), "tank.gt" + dash);
}
