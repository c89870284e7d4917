// The File menu's exchange entries after Quit: SVG export (11), PLCopen
// export (12) and PLCopen import (13), driven through the scripted user.
#include <gtest/gtest.h>

#include <FL/fl_draw.H>

#include <string>
#include <vector>

#include "tests/gui/main_window_support.h"

using namespace kvq_test;

namespace {

const int export_svg = 11, export_plcopen = 12, import_plcopen = 13;

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class ExchangeMenu : public MainWindow {
protected:
    // Loads a copy of the sample tank chart as Load does.
    void load_tank() {
        const std::string path = dir + "/tank.gt";
        write_file(path, slurp(source_file("examples/tank.gt")));
        user.answers = {path};
        pick(win->menu_fichier, 2);
        ASSERT_EQ(win->editeur->nom_module, "tank");
        user.shown.clear();
    }

    // Pixels of the shown window, in a rectangle, that are not the sheet's
    // background.
    int drawn_pixels(int x, int y, int w, int h) {
        for (int i = 0; i < 10; ++i) {
            Fl::check();
            Fl::flush();
        }
        win->editeur->xforms_draw();
        win->fenetre->make_current();
        unsigned char* p = fl_read_image(nullptr, x, y, w, h);
        const rgb fond = colour_of(49);
        int n = 0;
        for (int i = 0; i < w * h; ++i) n += rgb{p[3 * i], p[3 * i + 1], p[3 * i + 2]} != fond;
        delete[] p;
        return n;
    }
};

}  // namespace

TEST_F(ExchangeMenu, SvgExportWritesTheChosenFile) {
    ASSERT_TRUE(start());
    load_tank();
    const std::string svg = dir + "/out.svg";
    user.answers = {svg};
    EXPECT_TRUE(pick(win->menu_fichier, export_svg));
    // Proposed beside the chart's file.
    EXPECT_EQ(user.shown, std::vector<std::string>{"chooser:export svg file|*.svg|" + dir + "/tank.svg"});
    const std::string text = slurp(svg);
    EXPECT_EQ(text.compare(0, 5, "<?xml"), 0);
    EXPECT_NE(text.find(">start * low</text>"), std::string::npos);

    // Cancelled: nothing written; unwritable: said so.
    user.shown.clear();
    user.answers = {"!cancel"};
    pick(win->menu_fichier, export_svg);
    EXPECT_EQ(user.shown.size(), 1u);
    user.answers = {dir + "/no/such/out.svg"};
    pick(win->menu_fichier, export_svg);
    EXPECT_EQ(user.shown.back(),
              "alert:Cannot write the file \"" + dir + "/no/such/out.svg\": No such file or directory.\n"
              "The chart is not exported.");
}

TEST_F(ExchangeMenu, PlcopenExportListsWhatOtherToolsWillNotSee) {
    ASSERT_TRUE(start());
    load_tank();
    const std::string xml = dir + "/tank.xml";
    user.answers = {xml};
    pick(win->menu_fichier, export_plcopen);
    ASSERT_EQ(user.shown.size(), 2u);
    EXPECT_EQ(user.shown[0], "chooser:export PLCopen XML file|*.xml|" + dir + "/tank.xml");
    EXPECT_EQ(user.shown[1],
              "message:Exported to \"" + xml + "\". Other tools will not see all of it:\n"
              "- step S2, action on 'fill': condition '!high' kept in kvq's data (PLCopen actions have no condition)\n"
              "- step S5, action on 'alarm': condition 'high * !low' kept in kvq's data (PLCopen actions have no condition)\n"
              "- step S7, action on 'mix': condition '!empty' kept in kvq's data (PLCopen actions have no condition)");
    EXPECT_NE(slurp(xml).find("<pou name=\"tank\" pouType=\"program\">"), std::string::npos);
}

// The import replaces the open chart as Load does: the chart file is written
// where the user says, loaded (with its trace beside it) and shown.
TEST_F(ExchangeMenu, PlcopenImportReplacesTheChart) {
    ASSERT_TRUE(start());
    const int vide = drawn_pixels(kSheetX + 60, kSheetY + 30, 80, 120);
    const std::string gt = dir + "/station.gt";
    user.answers = {fixture("plcopen/branches.xml"), dir + "/station"};
    pick(win->menu_fichier, import_plcopen);
    ASSERT_EQ(user.shown.size(), 3u);
    EXPECT_EQ(user.shown[0], "chooser:PLCopen XML file selection|*.xml|");
    EXPECT_EQ(user.shown[1], "chooser:save gt file|*.gt|" + fixture("plcopen/branches.gt"));
    EXPECT_TRUE(starts_with(user.shown[2], "message:Imported \"" + fixture("plcopen/branches.xml") + "\" into \"" +
                                               gt + "\":\n- step 'Init' is numbered 1\n"))
        << user.shown[2];

    ASSERT_TRUE(win->editeur);
    EXPECT_EQ(win->editeur->nom_module, "Station");
    EXPECT_EQ(win->editeur->nb_etapes, 6);
    EXPECT_EQ(win->editeur->mode, mode_edition::ins);
    EXPECT_TRUE(exists(gt));
    EXPECT_TRUE(exists(gt + ".log"));
    // The initial step at grid (3, 2), and its transition below, are drawn.
    EXPECT_EQ(vide, 0);
    EXPECT_GT(drawn_pixels(kSheetX + 60, kSheetY + 30, 80, 120), 50);
}

TEST_F(ExchangeMenu, FailedOrCancelledImportKeepsTheOpenChart) {
    ASSERT_TRUE(start());
    visugrafcet* open = win->editeur;
    open->nom_module = "unsaved_edits";
    const std::string bad = dir + "/bad.xml";
    write_file(bad, "<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\"><types>");
    user.answers = {bad};
    pick(win->menu_fichier, import_plcopen);
    ASSERT_EQ(user.shown.size(), 2u);
    EXPECT_TRUE(starts_with(user.shown[1], "alert:Cannot import \"" + bad + "\": not well-formed XML (line 1: "))
        << user.shown[1];
    EXPECT_EQ(win->editeur, open);

    // Cancelled where the chart file would go: nothing written, nothing changed.
    user.answers = {fixture("plcopen/jump.xml"), "!cancel"};
    pick(win->menu_fichier, import_plcopen);
    EXPECT_EQ(win->editeur, open);
    EXPECT_EQ(win->editeur->nom_module, "unsaved_edits");
    EXPECT_FALSE(exists(fixture("plcopen/jump.gt")));
}
