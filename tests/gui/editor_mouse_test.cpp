// The four edit modes driven through motion, push, drag and release.
//
// The sheet sits at (10, 60) with scale 30: cell (X, Y) is centred on pixel
// (10 + 30 X, 60 + 30 Y).
#include <gtest/gtest.h>

#include <FL/Fl_Input.H>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "gtfile/gt_reader.h"

#include "editor_test_support.h"

using namespace kvq_test;

namespace {

int cx(int X) { return kSheetX + 30 * X; }
int cy(int Y) { return kSheetY + 30 * Y; }

class EditorMouse : public ::testing::Test {
protected:
    shown_editor t;
    scripted_user boxes;
    visugrafcet& ed() { return *t.editor; }

    void click(int x, int y) { kvq_test::click(ed(), x, y); }
    void drag_from_to(int x0, int y0, int x1, int y1) { drag_through(ed(), x0, y0, {{x1, y1}}); }
};

}  // namespace

TEST_F(EditorMouse, InsClicksAlternateStepAndTransitionOnTheNearestCell) {
    click(cx(3), cy(3));
    click(cx(3) + 14, cy(6) - 14);
    click(cx(3) + 15, cy(9) + 15);
    ASSERT_EQ(ed().nb_etapes, 2);
    ASSERT_EQ(ed().nb_transitions, 1);
    EXPECT_EQ(ed().table_etapes[0].nom_etape, "1");
    EXPECT_EQ(ed().table_etapes[0].type_etape, code_etape::NS);
    EXPECT_TRUE(ed().table_etapes[0].actions.empty());
    EXPECT_EQ(ed().table_etapes[0].x, 3);
    EXPECT_EQ(ed().table_etapes[0].y, 3);
    EXPECT_EQ(ed().table_transitions[0].num_grafcet, 1);
    EXPECT_EQ(ed().table_transitions[0].x, 3);
    EXPECT_EQ(ed().table_transitions[0].y, 6);
    EXPECT_EQ(ed().table_etapes[1].nom_etape, "2");
    EXPECT_EQ(ed().table_etapes[1].x, 4);
    EXPECT_EQ(ed().table_etapes[1].y, 10);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditorMouse, CountersOfALoadedChartContinueAndSurviveDeletions) {
    tpen_fichier chart;
    chart.add_fin_etape(tpen_etape(1, 4, 1, 1));
    chart.add_fin_transition(tpen_transition(1, 2, 7));
    shown_editor u(std::make_unique<visugrafcet>(chart));
    visugrafcet& e = *u.editor;
    for (int X : {5, 8, 11}) {
        e.motion(cx(X), cy(1));
        e.push(cx(X), cy(1));
    }
    ASSERT_EQ(e.nb_etapes, 3);
    EXPECT_EQ(e.table_etapes[1].nom_etape, "5");
    EXPECT_EQ(e.table_transitions[1].num_grafcet, 8);
    EXPECT_EQ(e.table_etapes[2].nom_etape, "6");
    // Deleting step 6 does not hand its number back.
    e.change_mode(mode_edition::del);
    e.motion(cx(11), cy(1));
    e.push(cx(11), cy(1));
    EXPECT_EQ(e.nb_etapes, 2);
    e.change_mode(mode_edition::ins);
    e.motion(cx(14), cy(1));
    e.push(cx(14), cy(1));  // a transition comes next
    e.motion(cx(17), cy(1));
    e.push(cx(17), cy(1));
    EXPECT_EQ(e.table_etapes.back().nom_etape, "7");
}

// A new element's number lies above every number of its kind in the chart,
// whatever gave the chart its numbers.
TEST_F(EditorMouse, InsNeverHandsOutAUsedNumber) {
    for (int X : {2, 5, 8, 11}) click(cx(X), cy(2));  // steps 1, 2, transitions 1, 2
    // Step 2 becomes 12 and transition 1 becomes 7, as their dialogs give them.
    tpen_etape e = ed().table_etapes[1];
    e.nom_etape = "12";
    ed().remplace_etape(1, e);
    tpen_transition t = ed().table_transitions[0];
    t.num_grafcet = 7;
    ed().remplace_transition(0, t);
    for (int X : {2, 5, 8, 11}) click(cx(X), cy(5));
    ASSERT_EQ(ed().nb_etapes, 4);
    EXPECT_EQ(ed().table_etapes[2].nom_etape, "13");
    EXPECT_EQ(ed().table_etapes[3].nom_etape, "14");
    EXPECT_EQ(ed().table_transitions[2].num_grafcet, 8);
    EXPECT_EQ(ed().table_transitions[3].num_grafcet, 9);
    EXPECT_EQ(ed().verif_noms_identiques_etapes(), "");

    // Undoing the last insertions gives their numbers back, never one in use.
    ASSERT_TRUE(ed().annule_geste());
    ASSERT_TRUE(ed().annule_geste());
    click(cx(8), cy(8));
    EXPECT_EQ(ed().table_etapes.back().nom_etape, "14");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditorMouse, InsRefusesANumberBeyondTheLargest) {
    ed().add_fin_etape(tpen_etape(code_etape::NS, 2147483647, 2, 2));
    click(cx(6), cy(6));
    EXPECT_EQ(ed().nb_etapes, 1);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{
                               "alert:Step 2147483647 has the largest number a chart file can "
                               "hold: no number is left above it.\nRenumber it, then insert "
                               "again."});
    EXPECT_EQ(ed().prochain_est_etape, 1);  // a step is still next
}

// A press acts on what lies under the press itself, even when no motion was
// reported there first (a tap, a pen, a remote desktop).
TEST_F(EditorMouse, APressWithoutMotionActsWhereItIs) {
    click(cx(3), cy(3));      // step 1
    ed().motion(cx(3), cy(3));  // the pointer rests on it
    ed().push(cx(8), cy(8));  // a tap on a free cell
    ed().release(cx(8), cy(8));
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(ed().nb_transitions, 1);
    EXPECT_EQ(ed().table_transitions[0].x, 8);

    ed().add_fin_etape(tpen_etape(code_etape::NS, 5, 12, 3));
    ed().change_mode(mode_edition::del);
    click(cx(3), cy(3));  // step 1 goes
    ed().push(cx(12), cy(3));  // a tap on step 5 right after
    ed().release(cx(12), cy(3));
    ASSERT_EQ(ed().nb_etapes, 0);

    // In Ins, a press on a step and a release on a transition with no drag
    // reported between them link the two.
    ed().change_mode(mode_edition::ins);
    ed().add_fin_etape(tpen_etape(code_etape::NS, 6, 3, 10));
    ed().push(cx(3), cy(10));
    ed().release(cx(8), cy(8));
    EXPECT_EQ(ed().table_transitions[0].etapes_amont, std::set<int>{0});
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditorMouse, ClickOnAStepOrTransitionIsRefusedAndKeepsTheAlternation) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));
    ed().add_fin_transition(tpen_transition(3, 6, 1));
    click(cx(3), cy(3));
    click(cx(3), cy(6));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0], "message3:STEP to STEP|FORBIDDEN|");
    EXPECT_EQ(boxes.shown[1], "message3:TRANSITION to TRANSITION|FORBIDDEN|");
    EXPECT_EQ(ed().nb_etapes, 1);
    EXPECT_EQ(ed().nb_transitions, 1);
    EXPECT_EQ(ed().nb_liens, 0);
    EXPECT_EQ(ed().type_origine_lien, type_element::rien);
    click(cx(10), cy(10));  // still a step: the refused clicks did not advance
    EXPECT_EQ(ed().nb_etapes, 2);
}

TEST_F(EditorMouse, InsDragLinksStepsAndTransitions) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));
    ed().add_fin_transition(tpen_transition(3, 6, 1));
    ed().add_fin_etape(tpen_etape(2, 2, 3, 9));
    drag_from_to(cx(3), cy(3), cx(3), cy(6));   // step 0 upstream of transition 0
    drag_from_to(cx(3), cy(6), cx(3), cy(9));   // step 1 downstream of transition 0
    drag_from_to(cx(3), cy(9), cx(12), cy(12)); // released on empty sheet: nothing
    EXPECT_EQ(ed().table_transitions[0].etapes_amont, std::set<int>{0});
    EXPECT_EQ(ed().table_transitions[0].etapes_aval, std::set<int>{1});
    EXPECT_EQ(ed().table_etapes[0].transitions_aval, std::set<int>{0});
    EXPECT_EQ(ed().table_etapes[1].transitions_amont, std::set<int>{0});
    EXPECT_EQ(ed().nb_liens, 2);
    EXPECT_EQ(ed().nb_etapes, 2);
    EXPECT_TRUE(boxes.shown.empty());
    // The link lines are on screen after the full redraw: between the step
    // (bottom edge 164) and the junction at 210 the sub-link runs at x 100.
    EXPECT_EQ(t.pixel(cx(3), 190), colour_of(FL_BLACK));
}

TEST_F(EditorMouse, InsClickOnALinkCreatesAnElementThere) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));
    ed().add_fin_transition(tpen_transition(3, 9, 1));
    ed().add_etape_transition_link(0, 0);
    ed().prochain_est_etape = 0;
    ed().motion(cx(3) - 3, cy(6));  // on the vertical sub-link, away from both elements
    ASSERT_EQ(ed().type_surligne, type_element::lien);
    ed().push(cx(3) - 3, cy(6));
    ASSERT_EQ(ed().nb_transitions, 2);
    EXPECT_EQ(ed().table_transitions[1].x, 3);
    EXPECT_EQ(ed().table_transitions[1].y, 6);
}

TEST_F(EditorMouse, MotionPrefersTransitionOverStepOverLink) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));
    ed().add_fin_transition(tpen_transition(3, 3, 1));
    ed().motion(cx(3), cy(3));
    EXPECT_EQ(ed().type_surligne, type_element::transition);
    EXPECT_EQ(ed().index_surligne, 0);
    ed().motion(cx(3) - 14, cy(3) - 14);  // on the step, off the bar
    EXPECT_EQ(ed().type_surligne, type_element::etape);
    ed().motion(cx(10), cy(10));
    EXPECT_EQ(ed().type_surligne, type_element::rien);
}

TEST_F(EditorMouse, DelOnJunctionBarRemovesTheLinkOnASubLinkOnlyThatBranch) {
    // Transition 0 at (20, 5) diverging to steps at (18, 8) and (22, 8): the
    // double bar lies at pixel y 225 from x 550 to 670.
    auto build = [](visugrafcet& e) {
        e.add_fin_transition(tpen_transition(20, 5, 1));
        e.add_fin_etape(tpen_etape(2, 1, 18, 8));
        e.add_fin_etape(tpen_etape(2, 2, 22, 8));
        e.add_transition_etape_link(0, 0);
        e.add_transition_etape_link(0, 1);
    };
    build(ed());
    ed().change_mode(mode_edition::del);
    ed().motion(580, 225);
    ASSERT_EQ(ed().type_surligne, type_element::lien);
    ASSERT_EQ(ed().souslien_surligne, 0);
    ed().push(580, 225);
    ed().release(580, 225);
    EXPECT_EQ(ed().nb_liens, 0);
    EXPECT_EQ(ed().nb_etapes, 2);
    EXPECT_EQ(ed().nb_transitions, 1);
    EXPECT_TRUE(ed().table_transitions[0].etapes_aval.empty());
    EXPECT_EQ(ed().type_surligne, type_element::rien);

    shown_editor u;
    visugrafcet& e = *u.editor;
    build(e);
    e.change_mode(mode_edition::del);
    e.motion(545, 260);  // on the first step's vertical sub-link (pixel x 550)
    ASSERT_EQ(e.type_surligne, type_element::lien);
    ASSERT_EQ(e.souslien_surligne, 2);
    e.push(545, 260);
    ASSERT_EQ(e.nb_liens, 1);
    EXPECT_EQ(e.table_liens[0].nombre_sousliens(), 2);
    EXPECT_EQ(e.table_transitions[0].etapes_aval, std::set<int>{1});
}

TEST_F(EditorMouse, ALinkReadWithoutItsTransitionIsDrawnHitAndDeleted) {
    // Steps at (3, 2) and (6, 2) joined by a convergence that has no
    // transition sub-link: branches up from link level 90 (pixel 195) at
    // pixels x 100 and 190, and the bar between them at that level.
    std::ifstream file(fixture("link_without_transition.gt"));
    std::ostringstream trace;
    const std::unique_ptr<tpen_fichier> chart = read_gt_stream(file, trace, 0);
    ASSERT_NE(chart, nullptr);
    const rgb black = colour_of(FL_BLACK), back = colour_of(static_cast<Fl_Color>(49));
    for (const bool on_the_bar : {true, false}) {
        SCOPED_TRACE(on_the_bar ? "the bar" : "one branch, then the other");
        shown_editor u(std::make_unique<visugrafcet>(*chart));
        visugrafcet& e = *u.editor;
        u.redraw();
        EXPECT_EQ(u.pixel(100, 170), black);
        EXPECT_EQ(u.pixel(190, 170), black);
        EXPECT_EQ(u.pixel(145, 195), black);
        EXPECT_EQ(u.count(kSheetX, kSheetY, kSheetW, 3, FL_BLACK), 0);  // no bar at the top
        e.change_mode(mode_edition::del);
        const std::vector<std::pair<int, int>> clicks =
            on_the_bar ? std::vector<std::pair<int, int>>{{145, 195}}
                       : std::vector<std::pair<int, int>>{{95, 170}, {185, 170}};
        const std::string err = stderr_of([&] {
            for (const auto& p : clicks) {
                e.motion(p.first, p.second);
                EXPECT_EQ(e.type_surligne, type_element::lien);
                EXPECT_EQ(e.souslien_surligne, on_the_bar ? 0 : 1);
                e.push(p.first, p.second);
                e.release(p.first, p.second);
            }
        });
        EXPECT_EQ(err, "");
        ASSERT_EQ(e.nb_liens, 1);
        EXPECT_EQ(e.table_liens[0].trans_amont(), 0);  // the other link stays
        u.redraw();
        EXPECT_EQ(u.pixel(100, 170), back);
        EXPECT_EQ(u.pixel(190, 170), back);
        EXPECT_EQ(u.pixel(145, 195), back);
        EXPECT_EQ(u.pixel(130, 240), black);  // the divergence below the transition
    }
}

TEST_F(EditorMouse, DelOnNothingOnlyRedraws) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));
    ed().change_mode(mode_edition::del);
    click(cx(10), cy(10));
    EXPECT_EQ(ed().nb_etapes, 1);
}

TEST_F(EditorMouse, MovPutsTheStepOnTheCellNearestThePointer) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));
    ed().change_mode(mode_edition::mov);
    ed().motion(cx(3) - 12, cy(3) + 12);  // the drag starts on the step's corner
    ed().push(cx(3) - 12, cy(3) + 12);
    ed().drag(cx(4) + 14, cy(3));
    EXPECT_EQ(ed().table_etapes[0].x, 4);
    ed().drag(cx(4) + 15, cy(3));
    EXPECT_EQ(ed().table_etapes[0].x, 5);
    ed().drag(cx(5), cy(6) - 15);
    EXPECT_EQ(ed().table_etapes[0].y, 6);
    ed().release(cx(5), cy(6) - 15);
    EXPECT_EQ(ed().table_etapes[0].x, 5);
    EXPECT_EQ(ed().table_etapes[0].y, 6);
    EXPECT_EQ(t.pixel(cx(5) - 12, cy(6) - 12), colour_of(FL_WHITE));
    EXPECT_NE(t.pixel(cx(3) - 12, cy(3) - 12), colour_of(FL_WHITE));
}

TEST_F(EditorMouse, MovTransitionCarriesItsLinksAndJunctionDrag) {
    // Divergence of transition (3, 5) to the step at (6, 8): bar from pixel
    // x 100 to 190 at y 225.
    ed().add_fin_transition(tpen_transition(3, 5, 1));
    ed().add_fin_etape(tpen_etape(2, 1, 6, 8));
    ed().add_transition_etape_link(0, 0);
    ed().change_mode(mode_edition::mov);
    ed().motion(150, 225);
    ASSERT_EQ(ed().type_surligne, type_element::lien);
    ASSERT_EQ(ed().souslien_surligne, 0);
    ed().push(150, 225);
    ed().drag(150, 255);  // (255 - 60) * 20 / 30 = 130 link units
    ed().release(150, 255);
    EXPECT_EQ(ed().table_liens[0].mon_y(), 130);

    ed().motion(cx(3), cy(5));
    ASSERT_EQ(ed().type_surligne, type_element::transition);
    ed().push(cx(3), cy(5));
    ed().drag(cx(2), cy(4));
    ed().release(cx(2), cy(4));
    EXPECT_EQ(ed().table_transitions[0].x, 2);
    EXPECT_EQ(ed().table_transitions[0].y, 4);
    const lien_graphique_elem trans = ed().table_liens[0].liens_elem(1);
    const std::vector<long>& c = trans.my_line().my_coords();
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[c.size() - 2], 40);  // the sub-link ends at the transition's centre
    EXPECT_EQ(c[c.size() - 1], 80);
}

TEST_F(EditorMouse, EditModeOnEmptySheetAndReleasesChangeNothing) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));
    ed().change_mode(mode_edition::edit);
    click(cx(10), cy(10));
    ed().motion(cx(3), cy(3));
    ed().release(cx(3), cy(3));
    EXPECT_EQ(ed().nb_etapes, 1);
    EXPECT_EQ(ed().nb_transitions, 0);
    EXPECT_TRUE(boxes.shown.empty());
}

// ---------------------------------------------------------------- Edit mode dialogs

namespace {

// The shown window holding a widget with that label (the open dialog).
Fl_Widget* in_open_dialog(const std::string& label, dialog_script& script) {
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (Fl_Widget* found = find_widget(w, label.c_str())) {
            script.guarded = w;
            return found;
        }
    return nullptr;
}

// Runs `push` in Edit mode while a script fills the dialog and presses a button.
void edit_with(visugrafcet& ed, int x, int y, const std::string& field, const std::string& text,
               const std::string& button) {
    dialog_script* self = nullptr;
    dialog_script script({[&] {
        auto* input = dynamic_cast<Fl_Input*>(in_open_dialog(field, *self));
        ASSERT_NE(input, nullptr) << field;
        input->value(text.c_str());
        Fl_Widget* b = in_open_dialog(button, *self);
        ASSERT_NE(b, nullptr) << button;
        b->do_callback();
    }});
    self = &script;
    ed.change_mode(mode_edition::edit);
    ed.motion(x, y);
    ed.push(x, y);
    ed.release(x, y);
    EXPECT_TRUE(script.finished());
}

}  // namespace

TEST(EditorEditMode, StepDialogChangesTheStepOnlyWhenConfirmed) {
    shown_editor t;
    t.editor->add_fin_etape(tpen_etape(2, 1, 3, 3));
    t.redraw();
    edit_with(*t.editor, cx(3), cy(3), "Number:", "42", "Cancel");
    EXPECT_EQ(t.editor->table_etapes[0].nom_etape, "1");
    edit_with(*t.editor, cx(3), cy(3), "Number:", "42", "Ok");
    EXPECT_EQ(t.editor->table_etapes[0].nom_etape, "42");
    EXPECT_EQ(t.editor->table_etapes[0].x, 3);
}

TEST(EditorEditMode, TransitionDialogChangesTheReceptivity) {
    shown_editor t;
    t.editor->add_fin_transition(tpen_transition(3, 6, 1));
    t.editor->change_check_receptivities(0);
    t.redraw();
    edit_with(*t.editor, cx(3), cy(6), "Bool", "a * b", "Ok");
    EXPECT_EQ(t.editor->table_transitions[0].receptivite, "a * b");
    EXPECT_EQ(t.editor->table_transitions[0].num_grafcet, 1);
}
