// Undo and redo of the editor's gestures, driven through motion, push, drag
// and release as the sheet hands them over: one gesture is one step, and
// after an undo the sheet and the saved file are those of before.
//
// The sheet sits at (10, 60) with scale 30: cell (X, Y) is centred on pixel
// (10 + 30 X, 60 + 30 Y).
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor_test_support.h"

using namespace kvq_test;

namespace {

int cx(int X) { return kSheetX + 30 * X; }
int cy(int Y) { return kSheetY + 30 * Y; }

std::string texte(const tpen_fichier& f) {
    std::ostringstream o;
    f.put_gt(o, f.nom_module, f.ens_ident_etapes(), f.ens_ident_transitions());
    return o.str();
}

// Step 1 at (3, 2) leads into transition 1 at (3, 5), which leads to steps
// 2 and 3 at (3, 8) and (6, 8): a double junction bar at pixel row 225,
// from x 100 to 190.
std::unique_ptr<visugrafcet> petit_graphe() {
    tpen_fichier f;
    f.add_fin_etape(tpen_etape(1, 1, 3, 2));
    f.add_fin_etape(tpen_etape(2, 2, 3, 8));
    f.add_fin_etape(tpen_etape(2, 3, 6, 8));
    f.add_fin_transition(tpen_transition(3, 5, 1));
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(0, 1);
    f.add_transition_etape_link(0, 2);
    f.update_deplacements_liens();
    return std::make_unique<visugrafcet>(f);
}
const int barre_x = 160, barre_y = 225;

class EditorHistory : public ::testing::Test {
public:
    shown_editor t{petit_graphe()};
    scripted_user boxes;
    visugrafcet& ed() { return *t.editor; }

    void click(int x, int y) { kvq_test::click(ed(), x, y); }
    void drag(int x0, int y0, const std::vector<std::pair<int, int>>& path) {
        drag_through(ed(), x0, y0, path);
    }

    // Undoes the last gesture and checks the chart is `avant` again, then
    // redoes it and checks it is `apres`.
    void undo_redo(const std::string& avant, const std::string& apres, const char* what) {
        ASSERT_TRUE(ed().annule_geste()) << what;
        EXPECT_EQ(texte(ed()), avant) << what;
        ASSERT_TRUE(ed().retablit_geste()) << what;
        EXPECT_EQ(texte(ed()), apres) << what;
    }
};

}  // namespace

TEST_F(EditorHistory, EachMouseGestureIsOneStep) {
    struct Case {
        const char* what;
        mode_edition mode;
        std::function<void(EditorHistory&)> gesture;
    };
    const std::vector<Case> cases = {
        {"Ins click", mode_edition::ins, [](EditorHistory& h) { h.click(cx(8), cy(2)); }},
        {"Ins link", mode_edition::ins,
         [](EditorHistory& h) { h.drag(cx(3), cy(5), {{cx(3), cy(4)}, {cx(3), cy(2)}}); }},
        {"Mov step", mode_edition::mov,
         [](EditorHistory& h) {
             h.drag(cx(6), cy(8), {{cx(7), cy(9)}, {cx(8), cy(10)}, {cx(8), cy(11)}, {cx(8), cy(12)}});
         }},
        {"Mov transition", mode_edition::mov,
         [](EditorHistory& h) { h.drag(cx(3), cy(5), {{cx(4), cy(5)}, {cx(5), cy(6)}}); }},
        {"Mov junction", mode_edition::mov,
         [](EditorHistory& h) { h.drag(barre_x, barre_y, {{barre_x, barre_y + 10}, {barre_x, barre_y + 20}}); }},
        {"Del link", mode_edition::del, [](EditorHistory& h) { h.click(barre_x, barre_y); }},
        {"Del step", mode_edition::del, [](EditorHistory& h) { h.click(cx(3), cy(2)); }},
        {"Del transition", mode_edition::del, [](EditorHistory& h) { h.click(cx(3), cy(5)); }},
    };
    for (const Case& c : cases) {
        ed().change_mode(c.mode);
        const std::size_t pas = ed().historique_modifications().position();
        const std::string avant = texte(ed());
        c.gesture(*this);
        const std::string apres = texte(ed());
        ASSERT_NE(apres, avant) << c.what;
        EXPECT_EQ(ed().historique_modifications().position(), pas + 1) << c.what;
        undo_redo(avant, apres, c.what);
        ASSERT_TRUE(ed().annule_geste());  // the next case starts from the same chart
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditorHistory, UndoShowsTheSheetAsItWasAndBringsTheCountersBack) {
    const int X = 10, Y = 4;
    // A corner of the step's square, away from its number.
    const int px = cx(X) - 10, py = cy(Y) - 10;
    const rgb fond = t.pixel(px, py);
    click(cx(X), cy(Y));  // step 4
    click(cx(X), cy(Y) + 90);  // transition 2
    ASSERT_EQ(ed().nb_etapes, 4);
    t.settle();
    EXPECT_EQ(t.pixel(px, py), colour_of(FL_WHITE));
    ASSERT_TRUE(ed().annule_geste());
    ASSERT_TRUE(ed().annule_geste());
    t.settle();
    EXPECT_EQ(ed().nb_etapes, 3);
    EXPECT_EQ(t.pixel(px, py), fond);
    // The next click makes step 4 again, then transition 2.
    click(cx(X + 4), cy(Y));
    click(cx(X + 4), cy(Y) + 90);
    EXPECT_EQ(ed().table_etapes.back().nom_etape, "4");
    EXPECT_EQ(ed().table_transitions.back().num_grafcet, 2);
    // A new gesture dropped what could be redone.
    EXPECT_FALSE(ed().retablit_geste());
}

TEST_F(EditorHistory, DialogOkIsOneStepAndCancelNone) {
    ed().change_mode(mode_edition::edit);
    const std::string avant = texte(ed());
    for (const char* button : {"Cancel", "Ok"}) {
        dialog_script script({[button] {
            Fl_Window* w = Fl::first_window();
            find_widget<Fl_Input>(w, "Number:")->value("42");
            find_widget<Fl_Button>(w, button)->do_callback();
        }});
        click(cx(3), cy(8));
        EXPECT_TRUE(script.finished()) << button;
    }
    EXPECT_EQ(ed().table_etapes[1].nom_etape, "42");
    EXPECT_EQ(ed().historique_modifications().nombre_pas(), 1u);
    const std::string apres = texte(ed());
    undo_redo(avant, apres, "step dialog");
}

TEST_F(EditorHistory, NameAndDeclarationsAreStepsAndMarkTheChartModified) {
    EXPECT_FALSE(ed().modifie());
    ed().change_nom_module("tank");
    EXPECT_TRUE(ed().modifie());
    EXPECT_EQ(ed().nom_module, "tank");
    ASSERT_TRUE(ed().annule_geste());
    EXPECT_EQ(ed().nom_module, "");
    EXPECT_FALSE(ed().modifie());
    // Saving makes the chart the saved one; undoing past it makes it modified.
    ed().change_nom_module("tank");
    const scratch_folder dir("history");
    ASSERT_TRUE(ed().sauve(dir / "tank.gt", "tank"));
    EXPECT_FALSE(ed().modifie());
    ASSERT_TRUE(ed().annule_geste());
    EXPECT_TRUE(ed().modifie());
    ASSERT_TRUE(ed().retablit_geste());
    EXPECT_FALSE(ed().modifie());
}
