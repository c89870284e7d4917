// What the editor finds under the pointer and paints on the sheet, with the
// spatial index between them and the chart: a redraw paints exactly what
// painting every element paints, at any scroll and zoom, and the pointer
// finds elements where they are after moves, undo and redo.
//
// The sheet sits at (10, 60) with scale 30: cell (X, Y) is centred on pixel
// (10 + 30 X, 60 + 30 Y) while nothing is scrolled.
#include <gtest/gtest.h>

#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor_test_support.h"
#include "tests/selection_charts.h"

using namespace kvq_test;

namespace {

int cx(int X) { return kSheetX + 30 * X; }
int cy(int Y) { return kSheetY + 30 * Y; }

// The loop of the selection tests, with elements whose drawing reaches far
// from their cell: a step with a long name and many actions, a transition
// with a long receptivity, a link bent far out, and copies of it all spread
// over a sheet and a half.
std::unique_ptr<visugrafcet> graphe_etendu() {
    tpen_fichier f = selection_test::boucle_en_parallele();
    tpen_etape& e = f.table_etapes[1];
    e.nom_etape = "20000000";
    e.actions.assign(5, tpen_action(0, code_qualificatif::N, "a * b + a long condition"));
    f.table_transitions[0].receptivite = std::string(70, 'a');
    f.deplace_segment(0, 1, 1, 700, 30);
    for (int k = 1; k <= 6; ++k) {
        tpen_etape s = f.table_etapes[1];
        s.x = 7 * k;
        s.y = 4 * k - 3;
        s.nom_etape = std::to_string(100 + k);
        f.add_fin_etape(s);
        tpen_transition t = f.table_transitions[0];
        t.x = 40 - 4 * k;
        t.y = 3 * k;
        t.num_grafcet = 100 + k;
        f.add_fin_transition(t);
        f.add_etape_transition_link(static_cast<int>(f.table_etapes.size()) - 1, static_cast<int>(f.table_transitions.size()) - 1);
    }
    f.update_deplacements_liens();
    return std::make_unique<visugrafcet>(f);
}

}  // namespace

TEST(EditorSpatialTest, ARedrawPaintsWhatPaintingEveryElementPaints) {
    shown_editor t(graphe_etendu());
    visugrafcet& ed = *t.editor;
    struct vue {
        int echelle, dx, dy;
    };
    for (const vue v : {vue{30, 0, 0}, vue{30, 400, 150}, vue{30, 900, 0}, vue{12, 0, 0},
                        vue{57, 1200, 300}, vue{5, 0, 0}}) {
        ed.change_scale(v.echelle);
        ed.xforms_hslide(v.dx);
        ed.xforms_vslide(v.dy);
        t.redraw();
        const std::vector<unsigned char> montre = t.image();
        // Every element painted, in the order of the tables.
        ed.rendre_courante();
        fl_color(static_cast<Fl_Color>(ed.couleur_fond));
        fl_rectf(kSheetX, kSheetY, kSheetW, kSheetH);
        for (int k = 0; k < static_cast<int>(ed.table_liens.size()); ++k) ed.lien_xforms_draw(k, 1, FL_BLACK);
        for (int i = 0; i < static_cast<int>(ed.table_etapes.size()); ++i) {
            ed.step_xforms_draw(i, FL_WHITE);
            ed.actions_xforms_draw(i, FL_WHITE);
        }
        for (int i = 0; i < static_cast<int>(ed.table_transitions.size()); ++i)
            ed.trans_xforms_draw(i, FL_BLACK);
        EXPECT_TRUE(t.image() == montre)
            << "scale " << v.echelle << " scrolled " << v.dx << ", " << v.dy;
    }
}

TEST(EditorSpatialTest, ThePointerFindsElementsWhereMovesUndoAndRedoLeaveThem) {
    shown_editor t(std::make_unique<visugrafcet>(selection_test::boucle_en_parallele()));
    visugrafcet& ed = *t.editor;
    auto sous = [&](int X, int Y) {
        ed.motion(cx(X), cy(Y));
        return std::make_pair(ed.type_surligne, ed.index_surligne);
    };
    const auto etape2 = std::make_pair(type_element::etape, 1);
    ASSERT_EQ(sous(2, 5), etape2);
    // Step 2 dragged in Mov mode from (2, 5) to (12, 9).
    ed.change_mode(mode_edition::mov);
    ed.motion(cx(2), cy(5));
    ed.push(cx(2), cy(5));
    ed.drag(cx(7), cy(7));
    ed.drag(cx(12), cy(9));
    ed.release(cx(12), cy(9));
    EXPECT_EQ(sous(12, 9), etape2);
    EXPECT_EQ(sous(2, 5).first, type_element::rien);
    ASSERT_TRUE(ed.annule_geste());
    EXPECT_EQ(sous(2, 5), etape2);
    EXPECT_EQ(sous(12, 9).first, type_element::rien);
    ASSERT_TRUE(ed.retablit_geste());
    EXPECT_EQ(sous(12, 9), etape2);
    // A group move with the arrow keys' gesture, then its undo.
    selection_graphe tout = selection_graphe::tout(ed);
    ed.change_selection(tout);
    ed.deplace_selection(3, 0);
    EXPECT_EQ(sous(15, 9), etape2);
    ASSERT_TRUE(ed.annule_geste());
    EXPECT_EQ(sous(12, 9), etape2);
    // Del mode on the step: nothing is found there any more.
    ed.change_mode(mode_edition::del);
    ed.motion(cx(12), cy(9));
    ed.push(cx(12), cy(9));
    ed.release(cx(12), cy(9));
    EXPECT_EQ(sous(12, 9).first, type_element::rien);
    EXPECT_EQ(sous(6, 5), std::make_pair(type_element::etape, 1));  // step 3 took index 1
}

// The first motion over a chart whose index was never built reads every
// element instead of building it, and finds what the built index finds; a
// later motion builds the index.
TEST(EditorSpatialTest, AFirstMotionFindsWithoutBuildingTheIndex) {
    struct trouve {
        type_element type;
        int index, sous_lien;
        bool operator==(const trouve& o) const {
            return type == o.type && index == o.index && sous_lien == o.sous_lien;
        }
    };
    auto sous = [](visugrafcet& ed, int X, int Y) {
        ed.motion(cx(X), cy(Y));
        const bool rien = ed.type_surligne == type_element::rien;
        return trouve{ed.type_surligne, rien ? -1 : ed.index_surligne,
                      ed.type_surligne == type_element::lien ? ed.souslien_surligne : -1};
    };
    shown_editor reference(std::make_unique<visugrafcet>(selection_test::boucle_en_parallele()));
    reference.editor->index_elements().prepare();
    const std::pair<int, int> points[] = {{2, 5}, {6, 5}, {4, 3}, {4, 2}, {4, 1}, {12, 12}};
    std::vector<type_element> types;
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.first) + "," + std::to_string(p.second));
        const trouve attendu = sous(*reference.editor, p.first, p.second);
        types.push_back(attendu.type);
        // The pointer rests off the window, so that showing it moves nothing.
        XWarpPointer(fl_display, None, DefaultRootWindow(fl_display), 0, 0, 0, 0, 1279, 1023);
        XSync(fl_display, False);
        shown_editor t(std::make_unique<visugrafcet>(selection_test::boucle_en_parallele()));
        const index_spatial& index = t.editor->index_elements();
        ASSERT_TRUE(index.jamais_construit());
        EXPECT_TRUE(sous(*t.editor, p.first, p.second) == attendu);
        EXPECT_TRUE(index.jamais_construit());
        EXPECT_TRUE(sous(*t.editor, p.first, p.second) == attendu);
        EXPECT_EQ(index.constructions(), 1u);
    }
    // The points hit a step, a transition, a link and nothing.
    for (type_element e : {type_element::etape, type_element::transition, type_element::lien, type_element::rien})
        EXPECT_NE(std::find(types.begin(), types.end(), e), types.end());
}
