/*
 * Checks the main window's layout, menus, zoom, mode buttons and File commands by driving widgets
 * through the MainWindow fixture. Each test starts the window, then uses widgets with use or pick,
 * which run the widget's callback and one turn of the window's loop. The test then compares what
 * the scripted user was shown, as entries such as "alert:", "chooser:" or "message:" followed by
 * the text, and the files left in the scratch folder. A pick that opens a chooser or an input box
 * takes the next entry of user.answers, so the answers are set before the pick.
 */
#include <gtest/gtest.h>

#include "tests/gui/main_window_support.h"

using namespace kvq_test;

// Each row gives a widget's expected place, size, label, font, label size, type, shortcut and
// parent; a -1 in font, size or type means that attribute is not checked.
TEST_F(MainWindow, WidgetsAtTheirPlaces) {
    ASSERT_TRUE(start());
    OFD_editeur& e = *win;
    struct Row {
        Fl_Widget* w; int x, y, wd, h; const char* label; int font, size, type, shortcut;
        Fl_Group* parent;
    };
    // The group is taken from the Ins button itself, so the four mode-button rows expect whatever
    // group holds Ins, and the group is checked separately below.
    Fl_Group* mg = e.bouton_ins->parent();
    const std::vector<Row> rows = {
        {e.titre, 340, 20, 190, 30, "", -1, -1, -1, 0, e.fenetre},
        {e.slider_v_fin, 840, 60, 20, 570, "", -1, -1, FL_VERT_NICE_SLIDER, 0, e.fenetre},
        {e.slider_v_gros, 860, 60, 20, 590, "", -1, -1, FL_VERT_NICE_SLIDER, 0, e.fenetre},
        {e.slider_h_fin, 10, 630, 830, 20, "", -1, -1, FL_HOR_NICE_SLIDER, 0, e.fenetre},
        {e.slider_h_gros, 10, 650, 850, 20, "", -1, -1, FL_HOR_NICE_SLIDER, 0, e.fenetre},
        {e.bouton_moins, 220, 20, 30, 30, "-", FL_TIMES, 14, FL_TOGGLE_BUTTON, 0x4002D, e.fenetre},
        {e.bouton_plus, 260, 20, 30, 30, "+", FL_TIMES, 14, FL_TOGGLE_BUTTON, 0x4002B, e.fenetre},
        {e.menu_fichier, 20, 20, 60, 30, "File", FL_TIMES, 14, -1, 0, e.fenetre},
        {e.menu_io, 100, 20, 90, 30, "I/O", FL_TIMES, 14, -1, 0, e.fenetre},
        {e.bouton_ins, 660, 20, 30, 30, "Ins", FL_TIMES, 12, FL_RADIO_BUTTON, 0x40069, mg},
        {e.bouton_edit, 690, 20, 30, 30, "Edit", FL_TIMES, 12, FL_RADIO_BUTTON, 0x40065, mg},
        {e.bouton_mov, 720, 20, 30, 30, "Mov", FL_TIMES, 12, FL_RADIO_BUTTON, 0x4006D, mg},
        {e.bouton_del, 750, 20, 30, 30, "Del", FL_TIMES, 12, FL_RADIO_BUTTON, 0x40064, mg},
        {e.bouton_check, 580, 20, 40, 30, "Check", FL_TIMES, 12, FL_NORMAL_BUTTON, 0, e.fenetre},
    };
    // The widget's label is used as the failure message, so an unlabelled widget reports an empty
    // name.
    for (const Row& r : rows) {
        const std::string name = r.label;
        EXPECT_EQ(r.w->x(), r.x) << name;
        EXPECT_EQ(r.w->y(), r.y) << name;
        EXPECT_EQ(r.w->w(), r.wd) << name;
        EXPECT_EQ(r.w->h(), r.h) << name;
        // A widget with no label returns null, which is compared as the empty string the rows give
        // for unlabelled widgets.
        EXPECT_STREQ(r.w->label() ? r.w->label() : "", r.label) << name;
        if (r.font >= 0) {
            EXPECT_EQ(r.w->labelfont(), r.font) << name;
        }
        if (r.size >= 0) {
            EXPECT_EQ(r.w->labelsize(), r.size) << name;
        }
        if (r.type >= 0) {
            EXPECT_EQ(r.w->type(), r.type) << name;
        }
        // Only buttons carry a shortcut, so sliders, the title output and the menu buttons skip
        // this check.
        if (Fl_Button* b = dynamic_cast<Fl_Button*>(r.w)) {
            EXPECT_EQ(b->shortcut(), r.shortcut) << name;
        }
        EXPECT_EQ(r.w->parent(), r.parent) << name;
        // Every widget in the table must still carry the toolkit's default callback.
        EXPECT_FALSE(r.w->callback() != Fl_Widget::default_callback) << name << " has a callback";
    }
    // The mode buttons are alone in an unlabelled, boxless group.
    EXPECT_EQ(mg->parent(), e.fenetre);
    // Exactly four children: the group holds the mode buttons and nothing else.
    EXPECT_EQ(mg->children(), 4);
    EXPECT_EQ(mg->box(), FL_NO_BOX);
    EXPECT_EQ(mg->x(), 655);
    EXPECT_EQ(mg->y(), 20);
    EXPECT_EQ(mg->w(), 885);
    EXPECT_EQ(mg->h(), 55);
    // Sliders.
    EXPECT_EQ(e.slider_v_fin->maximum(), 1000);
    EXPECT_EQ(e.slider_h_fin->maximum(), 1000);
    EXPECT_EQ(e.slider_v_gros->maximum(), 10000);
    EXPECT_EQ(e.slider_h_gros->maximum(), 10000);
    // Title line and window.
    EXPECT_STREQ(e.titre->value(), "kvq  Grafcet Editor v." KVQ_VERSION);
    EXPECT_EQ(e.titre->box(), FL_FLAT_BOX);
    EXPECT_EQ(e.titre->color(), 49u);
    EXPECT_EQ(e.titre->textfont(), FL_TIMES);
    EXPECT_EQ(e.fenetre->w(), 880);
    EXPECT_EQ(e.fenetre->h(), 670);
    EXPECT_STREQ(e.fenetre->label(), "kvq");
    EXPECT_TRUE(e.fenetre->shown());
    // The editor's sheet, the window's resizable widget, in Ins mode at 30.
    ASSERT_NE(e.editeur, nullptr);
    ASSERT_NE(e.editeur->feuille, nullptr);
    EXPECT_EQ(e.editeur->feuille->x(), 10);
    EXPECT_EQ(e.editeur->feuille->y(), 60);
    EXPECT_EQ(e.editeur->feuille->w(), 830);
    EXPECT_EQ(e.editeur->feuille->h(), 570);
    // Being the resizable widget, the sheet takes up any change of the window's size.
    EXPECT_EQ(e.fenetre->resizable(), e.editeur->feuille);
    EXPECT_EQ(e.editeur->echelle, 30);
    EXPECT_EQ(e.editeur->mode, mode_edition::ins);
    EXPECT_EQ(e.bouton_ins->value(), 1);
}

// The menu order is what every pick in these tests relies on: 0 New, 1 Name, 2 Load, 3 Save, 4 the
// Export title, 5 to 7 the pdf exports, 8 the submenu's end marker with no label, 9 About, 10
// Quit.
TEST_F(MainWindow, MenuItemsByIndex) {
    ASSERT_TRUE(start());
    const std::vector<const char*> file = {"  New  ", "  Name ", "  Load  ", "  Save  ", "  Export",
                                           " pdf portrait ", " pdf landscape ", " pdf real size ",
                                           nullptr, "  About ", "  Quit  ",
                                           // Exchange with other programs, after the specified entries.
                                           "  Export SVG  ", "  Export PLCopen  ", "  Import PLCopen  ",
                                           "  Arrange  "};
    // size() also counts the item that ends the whole menu, hence one more than the listed
    // entries.
    ASSERT_EQ(win->menu_fichier->size(), static_cast<int>(file.size()) + 1);
    for (size_t i = 0; i < file.size(); ++i) {
        const char* label = win->menu_fichier->menu()[i].label();
        EXPECT_STREQ(label, file[i]) << i;
    }
    EXPECT_TRUE(win->menu_fichier->menu()[4].submenu());
    const std::vector<const char*> io = {"  Inputs  ", "  Outputs ", " Assertions "};
    for (size_t i = 0; i < io.size(); ++i) EXPECT_STREQ(win->menu_io->menu()[i].label(), io[i]);
}

// Picking the submenu title or its end marker shows nothing and keeps the same editor, About shows
// one message, and Quit makes the loop turn report false.
TEST_F(MainWindow, SubmenuTitleAndEndMarkerDoNothingQuitEnds) {
    ASSERT_TRUE(start());
    visugrafcet* before = win->editeur;
    EXPECT_TRUE(pick(win->menu_fichier, 4));
    EXPECT_TRUE(pick(win->menu_fichier, 8));
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(win->editeur, before);
    EXPECT_TRUE(pick(win->menu_fichier, 9));
    EXPECT_EQ(user.shown, std::vector<std::string>{"message:" + about_text()});
    // pick returns what the loop turn returned; false here means the window's loop is over.
    EXPECT_FALSE(pick(win->menu_fichier, 10));
}

// From 30, seven presses of minus give 25, 20, 15, 10, 8, 5 and stay at 5; nine presses of plus
// climb back to 50 and stay there. The toggle buttons are released after each press.
TEST_F(MainWindow, ZoomSequenceAndSliderRescaling) {
    ASSERT_TRUE(start());
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        use(win->bouton_moins);
        seen.push_back(win->editeur->echelle);
        EXPECT_EQ(win->bouton_moins->value(), 0);
    }
    EXPECT_EQ(seen, (std::vector<int>{25, 20, 15, 10, 8, 5, 5}));
    seen.clear();
    for (int i = 0; i < 9; ++i) {
        use(win->bouton_plus);
        seen.push_back(win->editeur->echelle);
        EXPECT_EQ(win->bouton_plus->value(), 0);
    }
    EXPECT_EQ(seen, (std::vector<int>{8, 10, 15, 20, 25, 30, 40, 50, 50}));

    // Back at 30: the sliders follow the scale.
    use(win->bouton_moins);
    use(win->bouton_moins);
    ASSERT_EQ(win->echelle_courante(), 30);
    win->slider_h_fin->value(300);
    win->slider_h_gros->value(600);
    win->slider_v_fin->value(30);
    // Going from 30 to 40 multiplies every slider value by 40/30: 300 becomes 400, 600 becomes
    // 800, 30 becomes 40.
    use(win->bouton_plus);
    EXPECT_DOUBLE_EQ(win->slider_h_fin->value(), 400);
    EXPECT_DOUBLE_EQ(win->slider_h_gros->value(), 800);
    EXPECT_DOUBLE_EQ(win->slider_v_fin->value(), 40);
    // Offsets stay until the next slider event, which takes the sum.
    EXPECT_EQ(win->editeur->decalage_x, 0);
    use(win->slider_h_gros);
    EXPECT_EQ(win->editeur->decalage_x, 1200);
    use(win->slider_v_fin);
    EXPECT_EQ(win->editeur->decalage_y, 40);
    // Back from 40 to 30 the fine value goes from 400 to 300, and the vertical fine value from 40
    // to 30.
    use(win->bouton_moins);
    EXPECT_DOUBLE_EQ(win->slider_h_fin->value(), 300);
    win->slider_v_gros->value(10.9);
    use(win->slider_v_gros);
    EXPECT_EQ(win->editeur->decalage_y, 40);  // 30 + 10.9 truncated
}

// The buttons are pressed in the order Del, Mov, Edit, Ins by index; each press sets the editor's
// mode and leaves only that button on.
TEST_F(MainWindow, ModeButtonsAreExclusive) {
    ASSERT_TRUE(start());
    Fl_Button* b[] = {win->bouton_ins, win->bouton_edit, win->bouton_mov, win->bouton_del};
    const mode_edition modes[] = {mode_edition::ins, mode_edition::edit, mode_edition::mov,
                                  mode_edition::del};
    for (int m : {2, 1, 3, 0}) {
        use(b[m]);
        EXPECT_EQ(win->editeur->mode, modes[m]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i]->value(), i == m ? 1 : 0) << m << ' ' << i;
    }
}

// Each case answers the name box once. Names that are refused, cancelled or empty keep the
// previous name, and only blanks and names that cannot be read back raise an alert.
TEST_F(MainWindow, NameRules) {
    ASSERT_TRUE(start());
    win->editeur->nom_module = "tank";
    struct Case { const char* answer; const char* name_after; const char* alert; };
    const std::vector<Case> cases = {
        {"pump", "pump", nullptr},
        {"!cancel", "pump", nullptr},
        {"", "pump", nullptr},
        {"my project", "pump", "Space char forbidden in project name!"},
        {"1234", "pump", "cannot be read back"},
        {"a-b", "pump", "cannot be read back"},
        {"or", "pump", "cannot be read back"},
        {"tank_2", "tank_2", nullptr},
    };
    // The cases run in order and share the name: "pump" from the first case stays through every
    // refused case until "tank_2" is accepted.
    for (const Case& c : cases) {
        const std::string before = win->editeur->nom_module;
        user.shown.clear();
        user.answers = {c.answer};
        pick(win->menu_fichier, 1);
        ASSERT_FALSE(user.shown.empty());
        // The box offers the name as it was before this case as its default text.
        EXPECT_EQ(user.shown[0], "input:New project name|" + before) << c.answer;
        EXPECT_EQ(win->editeur->nom_module, c.name_after) << c.answer;
        if (c.alert) {
            ASSERT_EQ(user.shown.size(), 2u) << c.answer;
            // The alert text is matched as a part of the shown entry, not as the whole entry.
            EXPECT_NE(user.shown[1].find(c.alert), std::string::npos) << user.shown[1];
        } else {
            EXPECT_EQ(user.shown.size(), 1u) << c.answer;
        }
    }
}

// With no name, and then with a blank in the name, Save stops at an alert before any chooser is
// shown, so exactly two alerts are recorded.
TEST_F(MainWindow, SaveRules) {
    ASSERT_TRUE(start());
    // No name, then a name with a blank.
    pick(win->menu_fichier, 3);
    win->editeur->nom_module = "my tank";
    pick(win->menu_fichier, 3);
    EXPECT_EQ(user.shown, (std::vector<std::string>{"alert:Name the project first!",
                                                    "alert:Space char forbidden in project name!"}));
    // The chooser proposes the module name; the file name gives the name written.
    user.shown.clear();
    win->editeur->nom_module = "tank";
    user.answers = {dir + "/pump.gt"};
    pick(win->menu_fichier, 3);
    // The chooser entry reads title, filter and default file name, the default being the module
    // name plus ".gt".
    EXPECT_EQ(user.shown, std::vector<std::string>{"chooser:save gt file|*.gt|tank.gt"});
    const std::string text = slurp(dir + "/pump.gt");
    // The file's Name line comes from the chosen file name, while the editor keeps the module name
    // "tank".
    EXPECT_NE(text.find("Name: pump"), std::string::npos) << text;
    EXPECT_EQ(win->editeur->nom_module, "tank");
    // Cancelled chooser: nothing.
    user.shown.clear();
    user.answers = {"!cancel"};
    pick(win->menu_fichier, 3);
    // A cancelled chooser leaves only its own entry, with no alert and no file.
    EXPECT_EQ(user.shown.size(), 1u);
}

// Save refuses anything that would make a file it cannot read back: a file name that gives no
// module name, then texts inside the chart that the file format cannot hold. No refused attempt
// leaves a file behind.
TEST_F(MainWindow, SaveNeverWritesAFileThatCannotBeReadBack) {
    ASSERT_TRUE(start());
    win->editeur->nom_module = "tank";
    // A file name that does not make a module name.
    user.answers = {dir + "/pump-1.gt"};
    pick(win->menu_fichier, 3);
    // The first entry is the chooser; the second is the refusal naming the file.
    ASSERT_EQ(user.shown.size(), 2u);
    EXPECT_NE(user.shown[1].find("alert:Cannot save"), std::string::npos) << user.shown[1];
    EXPECT_NE(user.shown[1].find("pump-1"), std::string::npos) << user.shown[1];
    EXPECT_FALSE(exists(dir + "/pump-1.gt"));
    // A signal name the file cannot carry: refused before the chooser.
    user.shown.clear();
    // The input count is set by hand to match the one entry pushed into the table.
    win->editeur->table_inputs.push_back(gt_declaration_variables("bool", "a\"b"));
    win->editeur->nb_inputs = 1;
    user.answers = {dir + "/pump.gt"};
    pick(win->menu_fichier, 3);
    // A single entry: the bad input name is refused before the chooser opens.
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0],
              "alert:Cannot save: the name of input 1 is \"a\"b\", which a chart file cannot "
              "hold (it holds a double quote).\nCorrect it, then save again.");
    EXPECT_FALSE(exists(dir + "/pump.gt"));
    // The alert says where the text is, for every kind of element.
    win->editeur->table_inputs.clear();
    win->editeur->nb_inputs = 0;
    // Step 12 sits at column 4, row 7 with one action whose condition is "high-low"; transition 3
    // sits at column 4, row 9 with receptivity "a^b".
    win->editeur->add_fin_etape(tpen_etape(1, 12, 4, 7, {tpen_action(-1, 1, "high-low")}));
    tpen_transition t(4, 9, 3);
    t.receptivite = "a^b";
    win->editeur->add_fin_transition(t);
    const struct {
        std::function<void()> fix;  // mends the text named before
        const char* where;
    } places[] = {
        {[] {}, "the condition of action 1 of step 12 is \"high-low\""},
        {[&] { win->editeur->table_etapes[0].actions[0].condition = "1"; },
         "the receptivity of transition 3 is \"a^b\""},
        {[&] {
             win->editeur->table_transitions[0].receptivite = "1";
             win->editeur->table_etapes[0].nom_etape = "999999999999";
         },
         "the number of the step at column 4, row 7 is \"999999999999\""},
    };
    // Each fix mends the text named by the previous place, so the next Save stops at the next bad
    // text: first the action condition, then the receptivity, then the step number.
    for (const auto& p : places) {
        p.fix();
        user.shown.clear();
        pick(win->menu_fichier, 3);
        ASSERT_EQ(user.shown.size(), 1u);
        // rfind at position 0 returning 0 is a prefix test on the alert.
        EXPECT_EQ(user.shown[0].rfind("alert:Cannot save: " + std::string(p.where) + ", which", 0), 0u)
            << user.shown[0];
    }
    EXPECT_FALSE(exists(dir + "/pump.gt"));
}

// When the chosen path cannot be written, the alert gives the path and the system's reason, and
// the path is left as it was.
TEST_F(MainWindow, SaveThatCannotWriteSaysSoAndKeepsThePath) {
    ASSERT_TRUE(start());
    win->editeur->nom_module = "tank";
    // The target is a directory, so it cannot be written.
    ASSERT_EQ(mkdir((dir + "/held.gt").c_str(), 0755), 0);
    user.answers = {dir + "/held.gt"};
    pick(win->menu_fichier, 3);
    // The first entry is the chooser, the second the write failure.
    ASSERT_EQ(user.shown.size(), 2u);
    EXPECT_EQ(user.shown[1], "alert:Cannot write the file \"" + dir + "/held.gt\": Is a directory.\n"
                             "The chart is not saved.");
    // The directory is still a directory after the failed save.
    struct stat st;
    ASSERT_EQ(stat((dir + "/held.gt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // A missing directory likewise.
    user.shown.clear();
    user.answers = {dir + "/no/such/dir/tank.gt"};
    pick(win->menu_fichier, 3);
    ASSERT_EQ(user.shown.size(), 2u);
    EXPECT_EQ(user.shown[1], "alert:Cannot write the file \"" + dir +
                                 "/no/such/dir/tank.gt\": No such file or directory.\nThe chart is not saved.");
}

// On a full disk, Save says which file and why, and leaves the saved file
// whole; a load whose trace cannot be written loads the chart and says so.
TEST_F(MainWindow, WritesOnAFullDiskSaySoAndKeepTheFiles) {
    // saved_chart writes tank.gt once, so its content and the folder's entries can be compared
    // after the failed writes.
    ASSERT_TRUE(start());
    const std::string path = saved_chart();
    const std::string saved = slurp(path);
    ASSERT_FALSE(saved.empty());
    // The folder's entries are taken now to show later that no file was cut, made or left behind.
    const std::vector<std::string> files = entries(dir);
    user.shown.clear();
    {
        // The braces bound the limit's lifetime, so only the Save and Load inside them run under
        // it.
        const file_size_limit limit(64);
        user.answers = {path};
        pick(win->menu_fichier, 3);
        // Each chooser takes one answer, so the path is given again for the Load.
        user.answers = {path};
        pick(win->menu_fichier, 2);
    }
    // The save chooser proposes the path already saved to; the load chooser proposes nothing.
    EXPECT_EQ(user.shown, (std::vector<std::string>{
                              "chooser:save gt file|*.gt|" + path,
                              "alert:Cannot write the file \"" + path + "\": File too large.\nThe chart is not saved.",
                              "chooser:gt file selection|*.gt|",
                              "alert:Cannot write the file \"" + path +
                                  ".log\": File too large.\nThe chart is loaded without its trace.",
                          }));
    EXPECT_EQ(slurp(path), saved);
    EXPECT_EQ(entries(dir), files) << "a file was cut, made or left behind";
    // The chart is loaded even though its trace file could not be written.
    EXPECT_EQ(win->editeur->mon_nom_module(), "tank");
}

// Each pdf export asks for a name first, proposes the module name plus "_export.pdf", appends
// ".pdf" when the chosen name lacks it, and writes a file starting with the PDF header.
TEST_F(MainWindow, ExportRules) {
    ASSERT_TRUE(start());
    pick(win->menu_fichier, 5);
    EXPECT_EQ(user.shown, std::vector<std::string>{"alert:Name the project first!"});
    struct Case { int index; const char* name; const char* chosen; const char* written; };
    const std::vector<Case> cases = {
        {5, "tank", "/out.pdf", "/out.pdf"},
        {6, "my tank", "/land.pdf", "/land.pdf"},  // a blank is accepted here
        {7, "tank", "/real", "/real.pdf"},
    };
    for (const Case& c : cases) {
        user.shown.clear();
        win->editeur->nom_module = c.name;
        user.answers = {dir + c.chosen};
        pick(win->menu_fichier, c.index);
        EXPECT_EQ(user.shown, std::vector<std::string>{"chooser:export pdf file|*.pdf|" +
                                                       std::string(c.name) + "_export.pdf"});
        // A prefix test: the written file must begin with "%PDF-1.4".
        EXPECT_EQ(slurp(dir + c.written).rfind("%PDF-1.4", 0), 0u) << c.written;
    }
    // An export that cannot write its file says so.
    user.shown.clear();
    user.answers = {dir + "/no/such/out.pdf"};
    pick(win->menu_fichier, 5);
    ASSERT_EQ(user.shown.size(), 2u);
    // A missing directory gives the system's reason and says the chart is not exported.
    EXPECT_EQ(user.shown[1], "alert:Cannot write the file \"" + dir +
                                 "/no/such/out.pdf\": No such file or directory.\nThe chart is not exported.");
}

// Only toolkit switches are passed, so the window starts with an empty chart.
TEST_F(MainWindow, NewAndLoadKeepTheScaleAndComeUpInIns) {
    ASSERT_TRUE(start({"-scheme", "plastic"}));  // toolkit switches only: empty chart
    const std::string path = saved_chart();
    use(win->bouton_plus);
    use(win->bouton_mov);
    win->slider_h_fin->value(120);
    win->editeur->change_check_receptivities(0);
    pick(win->menu_fichier, 0);
    // New keeps the 40 reached by the plus press but resets the mode to Ins, turns the receptivity
    // check back on and clears the name.
    EXPECT_EQ(win->editeur->echelle, 40);
    EXPECT_EQ(win->editeur->mode, mode_edition::ins);
    EXPECT_EQ(win->editeur->check_receptivities, 1);
    EXPECT_EQ(win->editeur->nom_module, "");
    EXPECT_EQ(win->bouton_ins->value(), 1);
    EXPECT_EQ(win->bouton_mov->value(), 0);
    EXPECT_DOUBLE_EQ(win->slider_h_fin->value(), 120);  // sliders are never reset
    // The slider was set directly with no callback, so the offset stays 0.
    EXPECT_EQ(win->editeur->decalage_x, 0);

    use(win->bouton_del);
    user.shown.clear();
    user.answers = {path};
    pick(win->menu_fichier, 2);
    EXPECT_EQ(user.shown, std::vector<std::string>{"chooser:gt file selection|*.gt|"});
    EXPECT_EQ(win->editeur->nom_module, "tank");
    EXPECT_EQ(win->editeur->echelle, 40);
    EXPECT_EQ(win->editeur->mode, mode_edition::ins);
    EXPECT_EQ(win->bouton_ins->value(), 1);
    EXPECT_EQ(win->bouton_del->value(), 0);
    // Loading writes a trace next to the chart, named after it with ".log".
    EXPECT_TRUE(exists(path + ".log"));
    // Exactly one sheet in the window.
    int sheets = 0;
    for (int i = 0; i < win->fenetre->children(); ++i)
        if (dynamic_cast<OFL_feuille*>(win->fenetre->child(i))) ++sheets;
    EXPECT_EQ(sheets, 1);
}

// A missing file and a file that is no chart give the same alert, and the open editor, its name
// and its sheet all stay in place.
TEST_F(MainWindow, FailedLoadKeepsTheOpenChart) {
    ASSERT_TRUE(start());
    visugrafcet* open = win->editeur;
    open->nom_module = "unsaved_edits";
    std::ofstream(dir + "/broken.gt") << "this is no chart\n";
    for (const std::string& bad : {dir + "/missing.gt", dir + "/broken.gt"}) {
        user.shown.clear();
        user.answers = {bad};
        pick(win->menu_fichier, 2);
        EXPECT_EQ(user.shown, (std::vector<std::string>{"chooser:gt file selection|*.gt|",
                                                        "alert:FILE NOT FOUND OR READ ERROR!"}));
        EXPECT_EQ(win->editeur, open);
        EXPECT_EQ(win->editeur->nom_module, "unsaved_edits");
        EXPECT_EQ(win->editeur->feuille->parent(), win->fenetre);
    }
    // A cancelled chooser changes nothing.
    user.answers = {"!cancel"};
    pick(win->menu_fichier, 2);
    EXPECT_EQ(win->editeur, open);
}

// Each case starts a new window on the saved chart; no box is shown, the scale is 30 and the mode
// Ins, and "-nocheck" after the path turns the receptivity check off.
TEST_F(MainWindow, StartUpWithAChart) {
    ASSERT_TRUE(start());
    const std::string path = saved_chart();
    struct Case { std::vector<std::string> words; int check; };
    const std::vector<Case> cases = {
        {{path}, 1},
        {{path, "-nocheck"}, 0},
        {{"-scheme", "plastic", path}, 1},
        {{"-scheme", "plastic", path, "-nocheck"}, 0},
    };
    for (const Case& c : cases) {
        user.shown.clear();
        ASSERT_TRUE(start(c.words));
        EXPECT_TRUE(user.shown.empty()) << c.words.size();
        ASSERT_NE(win->editeur, nullptr);
        EXPECT_EQ(win->editeur->nom_module, "tank");
        EXPECT_EQ(win->editeur->check_receptivities, c.check);
        EXPECT_EQ(win->editeur->echelle, 30);
        EXPECT_EQ(win->bouton_ins->value(), 1);
        pick(win->menu_fichier, 0);  // New checks receptivities again
        EXPECT_EQ(win->editeur->check_receptivities, 1);
    }
}

// A chart opened with "-nocheck" is followed by a Load that turns the check on again.
TEST_F(MainWindow, LoadAfterNocheckChecksReceptivitiesAgain) {
    ASSERT_TRUE(start());
    const std::string path = saved_chart();
    ASSERT_TRUE(start({path, "-nocheck"}));
    ASSERT_NE(win->editeur, nullptr);
    EXPECT_EQ(win->editeur->check_receptivities, 0);
    user.answers = {path};
    pick(win->menu_fichier, 2);
    ASSERT_NE(win->editeur, nullptr);
    EXPECT_EQ(win->editeur->nom_module, "tank");
    EXPECT_EQ(win->editeur->check_receptivities, 1);
}

// An empty chart has no initial step, so the check report says so in one message box.
TEST_F(MainWindow, CheckShowsTheReport) {
    ASSERT_TRUE(start());
    use(win->bouton_check);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].rfind("message:", 0), 0u);
    EXPECT_NE(user.shown[0].find("No initial step detected"), std::string::npos) << user.shown[0];
}

// A missing chart, a lone "-nocheck" and an unreadable chart each start the window with no editor
// and no sheet, after one FILE NOT FOUND box.
TEST_F(MainWindow, StartUpWithAMissingChartRunsWithoutEditor) {
    std::ofstream(dir + "/broken.gt") << "Name: x\nnonsense\n";
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{dir + "/missing.gt"}, std::vector<std::string>{"-nocheck"},
          std::vector<std::string>{dir + "/broken.gt", "-nocheck"}}) {
        user.shown.clear();
        ASSERT_TRUE(start(words));
        EXPECT_EQ(user.shown, std::vector<std::string>{"message3:|FILE NOT FOUND!|"});
        EXPECT_EQ(win->editeur, nullptr);
        for (int i = 0; i < win->fenetre->children(); ++i)
            EXPECT_EQ(dynamic_cast<OFL_feuille*>(win->fenetre->child(i)), nullptr);
    }
    // The trace for the missing chart is written even though no chart was loaded.
    EXPECT_TRUE(exists(dir + "/missing.gt.log"));
    // Every chart command says once that there is no chart and how to get one
    // (each command: main_window_commands_test.cpp).
    const std::string no_chart =
        "message:There is no chart in the window.\n"
        "File > New starts a new chart, File > Load opens one.";
    // Runs one use of a command and expects exactly one entry, the no-chart message.
    const auto said_once = [&](const std::function<void()>& use_it, const std::string& what) {
        user.shown.clear();
        use_it();
        EXPECT_EQ(user.shown, std::vector<std::string>{no_chart}) << what;
    };
    // A dragged slider or a held zoom key queues many uses: one message.
    for (Fl_Widget* w : std::vector<Fl_Widget*>{win->slider_h_fin, win->slider_v_gros, win->bouton_plus})
        said_once([&] {
            // Five callbacks are queued before any loop turn, then About; eight turns carry out
            // all of them yet show the no-chart message only once, followed by About's message.
            for (int k = 0; k < 5; ++k) w->do_callback();
            win->menu_fichier->value(9);
            win->menu_fichier->do_callback();  // queued meanwhile: still carried out
            for (int k = 0; k < 8; ++k) win->run_once();
            EXPECT_EQ(user.shown.size(), 2u);
            if (user.shown.size() == 2u) {
                EXPECT_EQ(user.shown[1].rfind("message:", 0), 0u);  // About
                user.shown.pop_back();
            }
        }, "queued uses");
    // The five queued plus presses left the zoom index where it was.
    EXPECT_EQ(win->index_echelle, 6);  // the zoom did not move
    // The mode buttons keep showing Ins, the mode a new chart starts in.
    for (Fl_Button* b : {win->bouton_edit, win->bouton_mov, win->bouton_del, win->bouton_ins}) {
        said_once([&] {
            // setonly turns this button on and the other mode buttons off, as a click would,
            // before its callback runs.
            b->setonly();
            // use returns true, so the loop goes on after the message.
            EXPECT_TRUE(use(b));
        }, b->label());
        EXPECT_EQ(win->bouton_ins->value(), 1) << b->label();
        EXPECT_EQ(b == win->bouton_ins || b->value() == 0, true) << b->label();
    }
    EXPECT_EQ(win->editeur, nullptr);
    // Resizing the window without a sheet is safe.
    win->fenetre->size(900, 700);
    Fl::check();
    // New brings a chart back.
    pick(win->menu_fichier, 0);
    ASSERT_NE(win->editeur, nullptr);
    EXPECT_EQ(win->editeur->feuille->parent(), win->fenetre);
}

// Each case ends the program at start-up: start returns false, the text goes to stderr followed by
// a newline and into one message box, and the window is not shown.
TEST_F(MainWindow, StartUpAnswersThatEndTheProgram) {
    const std::string usage =
        "kvq <file.gt> [-nocheck] \n\n  or kvq -v\n  or kvq -h\n\n  -v: version\n  -h: this help\n\n"
        "  options:\n   -nocheck : no check receptivities\n";
    const std::string option_error = "Error: unknown option ...\n " + usage;
    struct Case { std::vector<std::string> words; std::string text; };
    const std::vector<Case> cases = {
        {{"-v"}, "kvq version: " KVQ_VERSION},
        {{"-h"}, usage},
        {{"chart.gt", "-x"}, option_error},
        {{"-nocheck", "chart.gt"}, option_error},
        {{"-v", "-h"}, option_error},
        {{"-scheme", "plastic", "-v"}, "kvq version: " KVQ_VERSION},
    };
    for (const Case& c : cases) {
        user.shown.clear();
        // The gtest helper captures stderr so the printed text can be compared.
        testing::internal::CaptureStderr();
        const bool go_on = start(c.words);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(go_on) << c.words[0];
        EXPECT_EQ(err, c.text + "\n") << c.words[0];
        EXPECT_EQ(user.shown, std::vector<std::string>{"message:" + c.text}) << c.words[0];
        EXPECT_FALSE(win->fenetre->shown()) << c.words[0];
    }
    // Three words or more are ignored.
    user.shown.clear();
    // With three words or more start goes on with an empty, unnamed chart and shows nothing.
    EXPECT_TRUE(start({"a.gt", "b.gt", "c.gt"}));
    EXPECT_TRUE(user.shown.empty());
    ASSERT_NE(win->editeur, nullptr);
    EXPECT_EQ(win->editeur->nom_module, "");
}

// activation runs the window's loop until it ends; a timeout closes the window or picks Quit after
// 0.2 seconds, and activation must then return with the window hidden.
TEST_F(MainWindow, ActivationEndsWhenTheWindowIsClosedOrOnQuit) {
    struct Case { const char* name; std::function<void(OFD_editeur&)> act; };
    const std::vector<Case> cases = {
        // What the window manager's close does: the window's own callback.
        {"close", [](OFD_editeur& e) { e.fenetre->do_callback(); }},
        {"quit", [](OFD_editeur& e) {
             e.menu_fichier->value(10);
             e.menu_fichier->do_callback();
         }},
    };
    for (const Case& c : cases) {
        char name[] = "kvq";
        char* argv[] = {name, nullptr};
        OFD_editeur e(1, argv, KVQ_VERSION);
        // x lives on the stack while activation runs, and the timeout fires during that run, so
        // the pointer it receives stays valid.
        struct ctx { OFD_editeur* e; const Case* c; int turns; } x{&e, &c, 0};
        // A lambda with no captures converts to the toolkit's plain timeout handler, and the
        // context travels as the void pointer.
        Fl::add_timeout(0.2, [](void* p) {
            ctx* k = static_cast<ctx*>(p);
            k->c->act(*k->e);
        }, &x);
        // A watchdog: the test fails instead of hanging.
        Fl::add_timeout(10.0, [](void*) {
            ADD_FAILURE() << "activation did not end";
            // Exiting the process stops a loop that never ends from blocking the whole test run.
            std::exit(1);
        });
        e.activation(1, argv, KVQ_VERSION);
        Fl::remove_timeout(nullptr, nullptr);
        EXPECT_FALSE(e.fenetre->shown()) << c.name;
    }
}
