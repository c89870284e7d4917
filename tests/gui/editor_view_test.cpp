// The editor object's creation, attachment, view and event dispatch.
#include <gtest/gtest.h>

#include "editor_test_support.h"

using namespace kvq_test;

TEST(EditorView, NewEditorHasTheStartingView) {
    visugrafcet ed;
    EXPECT_EQ(ed.echelle, 30);
    EXPECT_EQ(ed.decalage_x, 0);
    EXPECT_EQ(ed.decalage_y, 0);
    EXPECT_EQ(ed.mode, mode_edition::ins);
    EXPECT_EQ(ed.check_receptivities, 1);
    EXPECT_EQ(ed.couleur_fond, 49);
    EXPECT_EQ(ed.prochain_est_etape, 1);
    EXPECT_EQ(ed.num_etape_max, 0);
    EXPECT_EQ(ed.num_transition_max, 0);
    EXPECT_EQ(ed.feuille, nullptr);
}

TEST(EditorView, CountersComeFromTheCopiedChart) {
    tpen_fichier chart;
    chart.add_fin_etape(tpen_etape(2, 3, 0, 0));
    chart.add_fin_etape(tpen_etape(2, 7, 0, 2));
    chart.add_fin_transition(tpen_transition(0, 1, 9));
    visugrafcet ed(chart);
    EXPECT_EQ(ed.num_etape_max, 7);
    EXPECT_EQ(ed.num_transition_max, 9);
    EXPECT_EQ(ed.nb_etapes, 2);
    // The editor holds a copy: changing it leaves the source alone.
    ed.sup_etape(0);
    EXPECT_EQ(chart.nb_etapes, 2);
}

TEST(EditorView, ScaleToFontSize) {
    const struct { int scale, size; } cases[] = {
        {5, 0}, {10, 0}, {11, 7}, {15, 7}, {16, 9}, {20, 9}, {21, 12},
        {30, 12}, {31, 14}, {40, 14}, {41, 18}, {50, 18},
    };
    for (const auto& c : cases) EXPECT_EQ(scale2font_size(c.scale), c.size) << c.scale;
}

TEST(EditorView, ChangeModeTakesTheModeNumbers) {
    visugrafcet ed;
    const struct { int number; mode_edition mode; } cases[] = {
        {2, mode_edition::edit}, {3, mode_edition::mov}, {4, mode_edition::del}, {1, mode_edition::ins},
    };
    for (const auto& c : cases) {
        ed.change_mode(c.number);
        EXPECT_EQ(ed.mode, c.mode) << c.number;
    }
}

TEST(EditorView, EditorViewFollowsSheetAndSetters) {
    shown_editor t;
    vue_feuille v = t.editor->vue();
    EXPECT_EQ(v.wx, kSheetX);
    EXPECT_EQ(v.wy, kSheetY);
    t.editor->change_scale(15);
    t.editor->xforms_hslide(100);
    t.editor->xforms_vslide(50);
    v = t.editor->vue();
    EXPECT_EQ(v.s, 15);
    EXPECT_EQ(v.dx, 100);
    EXPECT_EQ(v.dy, 50);
}

TEST(EditorView, AttachingTwiceLeavesOneSheetAndDestroyingLeavesNone) {
    Fl_Window win(900, 700);
    win.end();
    auto* ed = new visugrafcet;
    win.begin();  // a group left open for widget creation is closed by the attachment
    ASSERT_EQ(Fl_Group::current(), &win);
    OFL_feuille* first = ed->fl_add_visugrafcet(&win, 10, 60, 830, 570, 30);
    EXPECT_EQ(first->editeur, ed);
    EXPECT_EQ(win.children(), 1);
    EXPECT_EQ(win.resizable(), first);
    EXPECT_EQ(Fl_Group::current(), nullptr);
    OFL_feuille* second = ed->fl_add_visugrafcet(&win, 10, 60, 830, 570, 20);
    EXPECT_EQ(win.children(), 1);
    EXPECT_EQ(win.child(0), second);
    EXPECT_EQ(ed->echelle, 20);
    EXPECT_EQ(ed->vision.xmin, 10);
    EXPECT_EQ(ed->vision.ymax, 630);
    delete ed;
    EXPECT_EQ(win.children(), 0);
    EXPECT_NE(win.resizable(), static_cast<Fl_Widget*>(second));
    // Detaching an editor without a sheet does nothing.
    visugrafcet lone;
    lone.fl_sup_visugrafcet();
    EXPECT_EQ(lone.feuille, nullptr);
}

TEST(EditorView, ResizingTheWindowMovesTheClipAtTheNextRedraw) {
    shown_editor t;
    t.redraw();
    EXPECT_EQ(t.editor->vision.xmax, 840);
    t.win->size(1000, 700);
    t.settle();
    EXPECT_EQ(t.editor->feuille->w(), 930);
    t.redraw();
    EXPECT_EQ(t.editor->vision.xmax, 940);
}

TEST(EditorView, SheetWithoutEditorReportsAndIgnoresEvents) {
    OFL_feuille sheet(0, 0, 100, 100);
    testing::internal::CaptureStderr();
    EXPECT_EQ(sheet.handle(FL_PUSH), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "ERROR in OFL_circuit::handle(): no editor linked !\n");
}

TEST(EditorView, SheetDispatchesPointerEvents) {
    shown_editor t;
    t.editor->add_fin_etape(tpen_etape(2, 1, 3, 3));
    t.editor->num_etape_max = 1;
    t.redraw();
    OFL_feuille* sheet = t.editor->feuille;
    // Enter: the pointer movement hit-tests, answered with 0.
    Fl::e_x = 100;
    Fl::e_y = 150;
    EXPECT_EQ(sheet->handle(FL_ENTER), 0);
    EXPECT_EQ(t.editor->type_surligne, type_element::etape);
    EXPECT_EQ(t.editor->index_surligne, 0);
    // Push on a step in Ins mode records the origin and is answered with 1.
    EXPECT_EQ(sheet->handle(FL_PUSH), 1);
    EXPECT_EQ(t.editor->type_origine_lien, type_element::etape);
    // Drag to empty sheet tracks nothing; release there makes no link.
    Fl::e_x = 400;
    Fl::e_y = 400;
    EXPECT_EQ(sheet->handle(FL_DRAG), 0);
    EXPECT_EQ(t.editor->type_surligne, type_element::rien);
    EXPECT_EQ(sheet->handle(FL_RELEASE), 0);
    EXPECT_EQ(t.editor->type_origine_lien, type_element::rien);
    EXPECT_EQ(t.editor->nb_liens, 0);
    // A push on free sheet creates the next element (a transition here,
    // since the editor's alternation starts with a step).
    t.editor->prochain_est_etape = 0;
    Fl::e_x = 400;
    Fl::e_y = 400;
    sheet->handle(FL_ENTER);
    EXPECT_EQ(sheet->handle(FL_PUSH), 1);
    EXPECT_EQ(t.editor->nb_transitions, 1);
    // Other events are ignored.
    EXPECT_EQ(sheet->handle(FL_KEYDOWN), 0);
    EXPECT_EQ(sheet->handle(FL_MOVE), 0);
}

TEST(EditorView, ScaleBelowOneNeverDividesByZero) {
    shown_editor t;
    scripted_user boxes;
    t.editor->add_fin_etape(tpen_etape(2, 1, 3, 3));
    int x = 200;
    for (int scale : {0, -5}) {
        t.editor->change_scale(scale);
        EXPECT_EQ(t.editor->vue().s, 1);
        t.redraw();
        t.editor->motion(13, 63);  // the step's centre at scale 1
        EXPECT_EQ(t.editor->type_surligne, type_element::etape);
        t.editor->motion(x, 200);
        t.editor->push(x, 200);
        t.editor->release(x, 200);
        x += 100;
    }
    ASSERT_EQ(t.editor->nb_etapes, 2);  // a step, then a transition
    EXPECT_EQ(t.editor->table_etapes[1].x, 190);
    EXPECT_EQ(t.editor->table_transitions[0].x, 290);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(EditorView, EditorWithoutShownWindowEditsWithoutPainting) {
    visugrafcet ed;  // never attached
    ed.xforms_draw();
    ed.motion(100, 100);
    ed.push(100, 100);
    ed.release(100, 100);
    ASSERT_EQ(ed.nb_etapes, 1);
    EXPECT_EQ(ed.table_etapes[0].x, 3);  // pixel 100 at scale 30, sheet at 0
    Fl_Window hidden(400, 300);
    hidden.end();
    ed.fl_add_visugrafcet(&hidden, 10, 60, 300, 200, 30);
    ed.xforms_redraw(20);
    EXPECT_EQ(ed.echelle, 20);
    ed.motion(70, 120);  // hit-testing works while nothing can be painted
    EXPECT_EQ(ed.type_surligne, type_element::etape);
    ed.fl_sup_visugrafcet();
}
