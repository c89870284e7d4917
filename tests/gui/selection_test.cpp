// Working on many elements at once in the editor: the rubber band, Shift
// clicks, group drags, the keys of the main window (Select all, Escape,
// Delete, the arrows, copy, cut and paste through the desktop clipboard, Go
// to, the whole view, Ctrl+wheel), each change one step of the history, and
// the selection as it is drawn at every scale.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Slider.H>

#include <memory>
#include <string>
#include <vector>

#include "bench/chart_generator.h"
#include "selection/fragment.h"
#include "tests/gui/editor_test_support.h"
#include "tests/gui/main_window_support.h"
#include "tests/selection_charts.h"

using namespace kvq_test;

namespace {

// The window pixel of the centre of cell (x, y) at scale 30 without scrolling.
int px(int x) { return kSheetX + 30 * x; }
int py(int y) { return kSheetY + 30 * y; }

std::vector<int> chosen(const visugrafcet& e, table_graphe t) { return e.selection().indices(t); }

// The loop of selection_charts.h in a shown editor, in Mov mode: steps 1, 2
// and 3 at cells (4, 1), (2, 5) and (6, 5), transitions 1 and 2 at (4, 3)
// and (4, 7).
class SelectionEditor : public ::testing::Test {
protected:
    scripted_user user;
    shown_editor sheet{std::make_unique<visugrafcet>(selection_test::boucle_en_parallele())};
    visugrafcet& ed = *sheet.editor;

    void SetUp() override {
        ed.change_mode(mode_edition::mov);
        sheet.redraw();
    }
    void TearDown() override { Fl::e_state = 0; }

    // A press, drag and release with Shift held or not.
    void shift_click(int x, int y) {
        Fl::e_state = FL_SHIFT;
        click(ed, x, y);
        Fl::e_state = 0;
    }
    // The rubber band round steps 2 and 3, transition 2 and the two links
    // of transition 2, from free sheet.
    void band_round_the_branch() { drag_through(ed, 40, 170, {{100, 220}, {230, 290}}); }
};

TEST_F(SelectionEditor, TheRubberBandChoosesWhatLiesInsideAClickOnFreeSheetNothing) {
    band_round_the_branch();
    EXPECT_EQ(chosen(ed, table_graphe::etapes), (std::vector<int>{1, 2}));
    EXPECT_EQ(chosen(ed, table_graphe::transitions), (std::vector<int>{1}));
    EXPECT_EQ(chosen(ed, table_graphe::liens), (std::vector<int>{2, 3}));
    EXPECT_EQ(ed.historique_modifications().nombre_pas(), 0u);  // choosing changes nothing
    click(ed, 400, 400);
    EXPECT_TRUE(ed.selection().vide());
}

// The number of sheet pixels outside the box (window pixels, edges
// included) that differ between two images.
int differences_outside(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b,
                        int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = 0; y < kSheetH; ++y)
        for (int x = 0; x < kSheetW; ++x) {
            const int wx = kSheetX + x, wy = kSheetY + y;
            if (wx >= x0 && wx <= x1 && wy >= y0 && wy <= y1) continue;
            const std::size_t i = 3 * static_cast<std::size_t>(y * kSheetW + x);
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        }
    return n;
}

TEST_F(SelectionEditor, TheRubberBandIsDrawnOverTheSheetAndLeavesItWhole) {
    const std::vector<unsigned char> before = sheet.image();
    // From free sheet at cell (9, 9) across every element to near the top
    // left corner, then back into free sheet.
    const int x0 = px(9), y0 = py(9), top = py(0) + 5;
    ed.motion(x0, y0);
    ed.push(x0, y0);
    ed.drag(px(1), top);
    EXPECT_GT(sheet.count(px(1), top, x0 - px(1), 1, COULEUR_SELECTION), 20);  // top edge
    EXPECT_GT(sheet.count(px(1), top, 1, y0 - top, COULEUR_SELECTION), 20);    // left edge
    const int x1 = px(8), y1 = py(8);
    ed.drag(x1, y1);
    // Outside the new band the sheet is as it was: the elements the band
    // crossed are whole, and no trace of its last place is left.
    EXPECT_EQ(differences_outside(sheet.image(), before, x1, y1, x0, y0), 0);
    EXPECT_GT(sheet.count(x1, y1, x0 - x1 + 1, 1, COULEUR_SELECTION), 5);
    ed.release(x1, y1);
    EXPECT_TRUE(ed.selection().vide());
    EXPECT_EQ(differences_outside(sheet.image(), before, 0, 0, -1, -1), 0);
}

TEST_F(SelectionEditor, ShiftClickAddsOrRemovesOneElementShiftDragStillMovesIt) {
    shift_click(px(4), py(1));
    shift_click(px(4), py(3));
    EXPECT_EQ(chosen(ed, table_graphe::etapes), (std::vector<int>{0}));
    EXPECT_EQ(chosen(ed, table_graphe::transitions), (std::vector<int>{0}));
    shift_click(px(4), py(1));
    EXPECT_TRUE(chosen(ed, table_graphe::etapes).empty());
    // A Shift band adds to the choice.
    Fl::e_state = FL_SHIFT;
    band_round_the_branch();
    Fl::e_state = 0;
    EXPECT_EQ(chosen(ed, table_graphe::transitions), (std::vector<int>{0, 1}));
    // Shift and a drag: the step moves alone, as without Shift, and stays unchosen.
    Fl::e_state = FL_SHIFT;
    drag_through(ed, px(4), py(1), {{px(5), py(1)}, {px(6), py(1)}});
    Fl::e_state = 0;
    EXPECT_EQ(ed.table_etapes[0].x, 6);
    EXPECT_FALSE(ed.selection().contient(table_graphe::etapes, 0));
}

TEST_F(SelectionEditor, ADragOnAChosenElementMovesTheGroupAsOneStep) {
    band_round_the_branch();
    const std::size_t steps = ed.historique_modifications().nombre_pas();
    drag_through(ed, px(2), py(5), {{px(3), py(5)}, {px(4), py(5)}, {px(4), py(6)}});
    EXPECT_EQ(ed.table_etapes[1].x, 4);
    EXPECT_EQ(ed.table_etapes[1].y, 6);
    EXPECT_EQ(ed.table_etapes[2].x, 8);
    EXPECT_EQ(ed.table_transitions[1].x, 6);
    EXPECT_EQ(ed.table_transitions[1].y, 8);
    EXPECT_EQ(ed.table_etapes[0].x, 4);  // step 1 was not chosen
    EXPECT_EQ(ed.historique_modifications().nombre_pas(), steps + 1);
    ASSERT_TRUE(ed.annule_geste());
    EXPECT_EQ(selection_test::etat(ed), selection_test::etat(selection_test::boucle_en_parallele()));
}

TEST_F(SelectionEditor, ADragOnAnElementNotChosenMovesItAlone) {
    band_round_the_branch();
    drag_through(ed, px(4), py(1), {{px(5), py(1)}});
    EXPECT_EQ(ed.table_etapes[0].x, 5);
    EXPECT_EQ(ed.table_etapes[1].x, 2);
}

TEST_F(SelectionEditor, DeletingTheChoiceIsOneStepUndoneWhole) {
    band_round_the_branch();
    ed.supprime_selection();
    EXPECT_EQ(ed.nb_etapes, 1);
    EXPECT_EQ(ed.nb_transitions, 1);
    EXPECT_TRUE(ed.selection().vide());
    ASSERT_TRUE(ed.annule_geste());
    EXPECT_EQ(selection_test::etat(ed), selection_test::etat(selection_test::boucle_en_parallele()));
    ASSERT_TRUE(ed.retablit_geste());
    EXPECT_EQ(ed.nb_etapes, 1);
}

TEST_F(SelectionEditor, CopyAndPasteGoThroughTheDesktopClipboard) {
    band_round_the_branch();
    ed.copie_selection(false);
    ed.demande_collage(px(12), py(2));  // the pointer on the sheet at cell (12, 2)
    Fl::check();
    ASSERT_EQ(ed.nb_etapes, 5) << ::testing::PrintToString(user.shown);
    EXPECT_EQ(ed.table_etapes[3].x, 12);  // the fragment's corner, step 2, lands there
    EXPECT_EQ(ed.table_etapes[3].y, 2);
    EXPECT_EQ(ed.table_etapes[3].nom_etape, "4");
    EXPECT_EQ(chosen(ed, table_graphe::etapes), (std::vector<int>{3, 4}));  // what was pasted
    // Cut: copied, then deleted; one step each for the paste and the cut.
    const std::size_t steps = ed.historique_modifications().nombre_pas();
    ed.copie_selection(true);
    EXPECT_EQ(ed.nb_etapes, 3);
    EXPECT_EQ(ed.historique_modifications().nombre_pas(), steps + 1);
    ed.demande_collage(-50, -50);  // off the sheet: beside the copied elements
    Fl::check();
    ASSERT_EQ(ed.nb_etapes, 5);
    EXPECT_EQ(ed.table_etapes[3].x, 12 + 4 + 2);
}

TEST_F(SelectionEditor, TextThatIsNoChartIsRefusedAndChangesNothing) {
    const std::string before = selection_test::etat(ed);
    ed.colle_texte("shopping list: eggs, milk");
    EXPECT_EQ(user.shown_as("alert").size(), 1u);
    EXPECT_NE(user.shown_as("alert").at(0).find("no kvq chart"), std::string::npos);
    EXPECT_EQ(selection_test::etat(ed), before);
    EXPECT_EQ(ed.historique_modifications().nombre_pas(), 0u);
}

TEST_F(SelectionEditor, AClashingSignalIsRefusedNamingIt) {
    ed.remplace_inputs({{"event", "a"}});
    const std::string text = ecrit_fragment(extrait_fragment(selection_test::boucle_en_parallele(),
                                                             selection_graphe::tout(ed)))
                                 .texte;
    const std::string before = selection_test::etat(ed);
    ed.colle_texte(text);
    ASSERT_EQ(user.shown_as("alert").size(), 1u);
    EXPECT_NE(user.shown_as("alert")[0].find("\"a\" is an event input in this chart"), std::string::npos);
    EXPECT_EQ(selection_test::etat(ed), before);
}

// The chosen step is filled light blue and framed in blue, the hovered one
// red, the others white, at the smallest, a middle and the largest scale.
TEST_F(SelectionEditor, ChosenElementsAreDrawnApartFromHoveredAndPlainOnes) {
    shift_click(px(2), py(5));  // step 2
    shift_click(px(4), py(7));  // transition 2
    for (int s : {5, 15, 30, 50}) {
        ed.xforms_redraw(s);
        sheet.settle();
        ed.xforms_draw();
        auto centre = [&](int x, int y) { return std::make_pair(kSheetX + s * x, kSheetY + s * y); };
        const auto [cx2, cy2] = centre(2, 5);
        const auto [cx1, cy1] = centre(4, 1);  // step 1, not chosen
        const auto [tx, ty] = centre(4, 7);
        const int in = s >= 8 ? s / 2 - 2 : 0;  // inside the square, clear of the number
        EXPECT_EQ(sheet.pixel(cx2 - in, cy2 - in), colour_of(COULEUR_FOND_SELECTION)) << s;
        EXPECT_EQ(sheet.pixel(cx2 - s / 2 - 2, cy2), colour_of(COULEUR_SELECTION)) << s;
        EXPECT_EQ(sheet.pixel(cx1 - in, cy1 - in), colour_of(FL_WHITE)) << s;
        EXPECT_EQ(sheet.pixel(cx1 - s / 2 - 2, cy1), colour_of(static_cast<Fl_Color>(ed.couleur_fond))) << s;
        // A transition's bar is s/6 high: none at scale 5, where the frame shows it.
        if (s / 6 > 0) {
            EXPECT_EQ(sheet.pixel(tx, ty), colour_of(COULEUR_SELECTION)) << s;
        }
        EXPECT_EQ(sheet.pixel(tx - s / 3 - 2, ty), colour_of(COULEUR_SELECTION)) << s;
        // Under the pointer the chosen step turns red; left, it is chosen again.
        ed.motion(cx2, cy2);
        EXPECT_EQ(sheet.pixel(cx2 - in, cy2 - in), colour_of(FL_RED)) << s;
        ed.motion(kSheetX + 800, kSheetY + 500);
        EXPECT_EQ(sheet.pixel(cx2 - in, cy2 - in), colour_of(COULEUR_FOND_SELECTION)) << s;
    }
}

// ---------------------------------------------------------------- the main window

class SelectionWindow : public MainWindow {
protected:
    bool key(int touches, int x = -1, int y = -1) {
        Fl::e_x = x;
        Fl::e_y = y;
        return press_key(*win, touches & FL_KEY_MASK, touches & ~FL_KEY_MASK);
    }
    void open(const tpen_fichier& chart) {
        const std::string path = dir + "/chart.gt";
        ASSERT_TRUE(chart.put_gt(path, "chart", chart.ens_ident_etapes(), chart.ens_ident_transitions()));
        ASSERT_TRUE(start({path}));
        ASSERT_NE(win->editeur, nullptr);
    }
    double offset_x() const { return win->slider_h_fin->value() + win->slider_h_gros->value(); }
    double offset_y() const { return win->slider_v_fin->value() + win->slider_v_gros->value(); }
};

TEST_F(SelectionWindow, KeysChooseMoveDeleteAndEachIsUndoneWhole) {
    open(selection_test::boucle_en_parallele());
    visugrafcet& ed = *win->editeur;
    key(FL_CTRL + 'a');
    EXPECT_EQ(ed.selection().taille(), 3u + 2u + 4u);
    key(FL_Escape);
    EXPECT_TRUE(ed.selection().vide());
    key(FL_CTRL + 'a');
    key(FL_Right);
    key(FL_Down);
    EXPECT_EQ(ed.table_etapes[0].x, 5);
    EXPECT_EQ(ed.table_etapes[0].y, 2);
    key(FL_Delete);
    EXPECT_EQ(ed.nb_etapes, 0);
    key(FL_CTRL + 'z');
    EXPECT_EQ(ed.nb_etapes, 3);
    EXPECT_EQ(ed.table_etapes[0].y, 2);
    key(FL_CTRL + 'z');
    key(FL_CTRL + 'z');
    tpen_fichier opened = selection_test::boucle_en_parallele();
    opened.nom_module = "chart";
    EXPECT_EQ(selection_test::etat(ed), selection_test::etat(opened));
    EXPECT_TRUE(user.shown.empty()) << ::testing::PrintToString(user.shown);
}

TEST_F(SelectionWindow, CopyAndPasteThroughTheKeysAtThePointer) {
    open(selection_test::boucle_en_parallele());
    visugrafcet& ed = *win->editeur;
    key(FL_CTRL + 'a');
    key(FL_CTRL + 'c');
    key(FL_CTRL + 'v', px(10), py(10));
    Fl::check();
    ASSERT_EQ(ed.nb_etapes, 6);
    EXPECT_EQ(ed.table_etapes[4].x, 10);  // step 2, the leftmost, at the pointer's column
    EXPECT_EQ(ed.table_etapes[3].y, 10);  // step 1, the topmost, at its row
    key(FL_CTRL + 'z');
    EXPECT_EQ(ed.nb_etapes, 3);
}

// On a 10,000-step chart: Go to brings transition 5000 to the middle of the
// sheet and marks it; a number that does not exist says so; Ctrl+0 shows
// the whole chart at the smallest scale, where it does not fit.
TEST_F(SelectionWindow, GoToAndTheWholeViewOnALargeChart) {
    open(generate_column_chart(10000));
    visugrafcet& ed = *win->editeur;
    const tpen_transition& t = ed.table_transitions[4999];
    user.answers = {"T5000"};
    key(FL_CTRL + 'f');
    const int s = win->echelle_courante();
    EXPECT_EQ(offset_x(), s * t.x - kSheetW / 2);
    EXPECT_EQ(offset_y(), s * t.y - kSheetH / 2);
    win->fenetre->make_current();
    // The mark: a magenta ring a quarter cell and five pixels off the bar.
    const int cx = kSheetX + kSheetW / 2, cy = kSheetY + kSheetH / 2;
    EXPECT_EQ(window_pixel(win->fenetre, cx - s / 3 - (s / 4 + 5), cy), colour_of(COULEUR_REPERE));
    // The mark lasts until the next gesture.
    ed.change_mode(mode_edition::mov);
    ed.push(cx + 300, cy + 200);
    ed.release(cx + 300, cy + 200);
    EXPECT_NE(window_pixel(win->fenetre, cx - s / 3 - (s / 4 + 5), cy), colour_of(COULEUR_REPERE));

    user.shown.clear();
    user.answers = {"T20000"};
    key(FL_CTRL + 'f');
    EXPECT_EQ(user.shown_as("message"), std::vector<std::string>{"There is no transition 20000 in this chart."});

    key(FL_CTRL + '0');
    EXPECT_EQ(win->index_echelle, 0);
    EXPECT_EQ(win->echelle_courante(), 5);
}

TEST_F(SelectionWindow, TheWholeViewOfASmallChartIsTheLargestScaleAtWhichItFits) {
    open(selection_test::boucle_en_parallele());
    key(FL_CTRL + '0');
    EXPECT_EQ(win->echelle_courante(), 50);
}

// Ctrl+wheel keeps the cell under the pointer where it is.
TEST_F(SelectionWindow, CtrlWheelZoomsAboutThePointer) {
    open(selection_test::boucle_en_parallele());
    const int x = kSheetX + 400, y = kSheetY + 300;
    const double before_x = (x - kSheetX + offset_x()) / win->echelle_courante();
    const double before_y = (y - kSheetY + offset_y()) / win->echelle_courante();
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_dx = 0;
    Fl::e_dy = -1;
    Fl::e_state = FL_CTRL;
    win->evenement_global(FL_MOUSEWHEEL);
    Fl::e_state = 0;
    EXPECT_EQ(win->echelle_courante(), 40);
    EXPECT_NEAR((x - kSheetX + offset_x()) / win->echelle_courante(), before_x, 0.05);
    EXPECT_NEAR((y - kSheetY + offset_y()) / win->echelle_courante(), before_y, 0.05);
    EXPECT_EQ(win->editeur->decalage_x, static_cast<int>(offset_x()));
}

}  // namespace
