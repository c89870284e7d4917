// Painting of steps, actions, transitions and links, read back from the screen.
//
// The sheet sits at (10, 60) with scale 30 and no scroll, so an element at
// cell (X, Y) is centred on pixel (10 + 30 X, 60 + 30 Y).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor_test_support.h"

using namespace kvq_test;

namespace {

int cx(int X) { return kSheetX + 30 * X; }
int cy(int Y) { return kSheetY + 30 * Y; }

class EditorDrawing : public ::testing::Test {
protected:
    shown_editor t;
    visugrafcet& ed() { return *t.editor; }
    rgb white = colour_of(FL_WHITE), black = colour_of(FL_BLACK), red = colour_of(FL_RED);
    rgb back = colour_of(static_cast<Fl_Color>(49));
};

}  // namespace

TEST_F(EditorDrawing, EmptySheetIsFilledWithTheBackground) {
    t.redraw();
    EXPECT_EQ(t.pixel(kSheetX, kSheetY), back);
    EXPECT_EQ(t.pixel(kSheetX + kSheetW - 1, kSheetY + kSheetH - 1), back);
}

TEST_F(EditorDrawing, StepOutlineFillAndInitialInnerSquare) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));  // normal step, square 85..114 x 135..164
    ed().add_fin_etape(tpen_etape(1, 2, 6, 3));  // initial step, square 175..204
    t.redraw();
    EXPECT_EQ(t.pixel(cx(3) - 15, cy(3)), black);        // left outline
    EXPECT_EQ(t.pixel(cx(3) + 14, cy(3)), black);        // right outline
    EXPECT_EQ(t.pixel(cx(3) - 12, cy(3) - 12), white);   // fill
    EXPECT_EQ(t.pixel(cx(3) - 12, cy(3)), white);        // no inner square
    EXPECT_EQ(t.pixel(cx(3) + 15, cy(3)), back);         // just outside
    // Inner square of the initial step at x0 + s/8 = 178, side s - s/4 = 23.
    EXPECT_EQ(t.pixel(178, cy(3)), black);
    EXPECT_EQ(t.pixel(178 + 22, cy(3)), black);
    EXPECT_EQ(t.pixel(177, cy(3)), white);
}

TEST_F(EditorDrawing, MacroStepBarsAndEncapsulationCorners) {
    ed().add_fin_etape(tpen_etape(3, 1, 3, 3));  // upper and lower bars
    ed().add_fin_etape(tpen_etape(6, 2, 6, 3));  // corner cuts
    t.redraw();
    const int x0 = cx(3) - 15, y0 = cy(3) - 15;
    EXPECT_EQ(t.pixel(x0 + 5, y0 + 7), black);    // y0 + s/4
    EXPECT_EQ(t.pixel(x0 + 5, y0 + 22), black);   // y0 + 3s/4
    EXPECT_EQ(t.pixel(x0 + 5, y0 + 10), white);
    // Corner cut from (x0, y0 + 7) to (x0 + 7, y0) passes through (x0 + 3, y0 + 4).
    const int e0 = cx(6) - 15, f0 = cy(3) - 15;
    EXPECT_GT(t.count(e0 + 1, f0 + 1, 6, 6, FL_BLACK), 3);
}

TEST_F(EditorDrawing, TransitionBar) {
    ed().add_fin_transition(tpen_transition(3, 6, 1));  // bar 90..109 x 238..242
    t.redraw();
    EXPECT_EQ(t.pixel(cx(3), cy(6)), black);
    EXPECT_EQ(t.pixel(cx(3) - 10, cy(6) - 2), black);
    EXPECT_EQ(t.pixel(cx(3) + 9, cy(6) + 2), black);
    EXPECT_EQ(t.pixel(cx(3), cy(6) + 4), back);
    EXPECT_EQ(t.pixel(cx(3) + 11, cy(6)), back);
}

TEST_F(EditorDrawing, SingleJunctionBarAndDoubleBar) {
    // Transition 0 at (3, 5) with one step below at (6, 8): one bar line at
    // link level 110 (pixel 225), from link x 60 to 120 (pixels 100 to 190).
    ed().add_fin_transition(tpen_transition(3, 5, 1));
    ed().add_fin_etape(tpen_etape(2, 1, 6, 8));
    ed().add_transition_etape_link(0, 0);
    // Transition 1 at (20, 5) with steps at (18, 8) and (22, 8): a double bar
    // at 225 -/+ 3, from 10 + 540 - 15 to 10 + 660 + 15.
    ed().add_fin_transition(tpen_transition(20, 5, 2));
    ed().add_fin_etape(tpen_etape(2, 2, 18, 8));
    ed().add_fin_etape(tpen_etape(2, 3, 22, 8));
    ed().add_transition_etape_link(1, 1);
    ed().add_transition_etape_link(1, 2);
    ASSERT_EQ(ed().nb_liens, 2);
    t.redraw();
    EXPECT_EQ(t.pixel(150, 225), black);
    EXPECT_EQ(t.pixel(150, 222), back);
    EXPECT_EQ(t.pixel(150, 228), back);
    EXPECT_EQ(t.pixel(580, 222), black);
    EXPECT_EQ(t.pixel(580, 228), black);
    EXPECT_EQ(t.pixel(580, 225), back);
    EXPECT_EQ(t.pixel(536, 222), black);   // half a cell beyond the outer branch
    EXPECT_EQ(t.pixel(533, 222), back);
}

TEST_F(EditorDrawing, MotionPaintsTheStepUnderThePointerRed) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));
    t.redraw();
    ed().motion(cx(3), cy(3));
    EXPECT_EQ(t.pixel(cx(3) - 12, cy(3) - 12), red);
    EXPECT_EQ(t.pixel(cx(3) - 15, cy(3)), black);
    // Moving away repaints it white.
    ed().motion(500, 500);
    EXPECT_EQ(t.pixel(cx(3) - 12, cy(3) - 12), white);
    EXPECT_EQ(ed().type_surligne, type_element::rien);
}

TEST_F(EditorDrawing, NothingIsPaintedOutsideTheSheet) {
    ed().add_fin_etape(tpen_etape(2, 1, 0, 3));   // square -5..24: left part outside
    ed().add_fin_etape(tpen_etape(2, 2, 3, 19));  // square 615..644: lower part outside
    ed().add_fin_transition(tpen_transition(26, 5, 1));  // receptivity runs past x 840
    ed().table_transitions[0].receptivite = "MMMMMMMMMMMMMMMMMMMM";
    t.redraw();
    EXPECT_EQ(t.pixel(12, cy(3) - 10), white);
    EXPECT_NE(t.pixel(5, cy(3) - 10), white);
    EXPECT_EQ(t.pixel(cx(3) - 10, 625), white);
    EXPECT_NE(t.pixel(cx(3) - 10, 635), white);
    EXPECT_GT(t.count(cx(26) + 23, cy(5) - 10, 840 - cx(26) - 23, 20, FL_BLACK), 0);
    EXPECT_EQ(t.count_other(840, cy(5) - 10, 60, 20, static_cast<Fl_Color>(49)), 0);
}

TEST_F(EditorDrawing, TextOnlyAboveScaleTen) {
    ed().add_fin_transition(tpen_transition(3, 6, 1));
    ed().table_transitions[0].receptivite = "MMMMMMMM";
    for (int scale : {30, 15, 10, 5}) {
        ed().change_scale(scale);
        t.redraw();
        const int x = kSheetX + 3 * scale + (3 * scale) / 4, y = kSheetY + 6 * scale;
        // Text may be anti-aliased: count every pixel that is not background.
        const int ink = t.count_other(x, y - scale / 2, 4 * scale, scale, static_cast<Fl_Color>(49));
        if (scale > 10)
            EXPECT_GT(ink, 0) << scale;
        else
            EXPECT_EQ(ink, 0) << scale;
    }
}

TEST_F(EditorDrawing, ActionRowsAndConditionStroke) {
    ed().nb_outputs = 1;
    ed().table_outputs = {gt_declaration_variables("bool", "MOTOR")};
    tpen_etape e(2, 1, 3, 3);
    e.actions = {tpen_action(0, 1, "1"), tpen_action(0, 3, "x")};
    ed().add_fin_etape(e);
    t.redraw();
    const int xa = cx(4);  // 130
    // First action level with the step: qualifier box from xa, output box from xa + 15.
    EXPECT_EQ(t.pixel(xa, cy(3) - 12), black);
    EXPECT_EQ(t.pixel(xa + 15 + 89, cy(3) - 12), black);  // output box is 3s wide
    EXPECT_EQ(t.pixel(xa + 15 + 80, cy(3) - 12), white);
    // Second action: its condition on row 1 (blue stroke), the action on row 2.
    EXPECT_EQ(t.pixel(xa + 7, cy(4) + 10), colour_of(FL_BLUE));
    EXPECT_EQ(t.pixel(xa + 15 + 80, cy(5) - 12), white);
    // Stub and vertical joining line.
    EXPECT_EQ(t.pixel(cx(3) + 15 + 3, cy(3)), black);
    EXPECT_EQ(t.pixel(xa - 7, cy(5) - 5), black);
}

TEST_F(EditorDrawing, ActionWithUndeclaredOutputDrawsAnEmptyBox) {
    tpen_etape e(2, 1, 3, 3);
    e.actions = {tpen_action(5, 1, "1"), tpen_action(-1, 1, "1")};
    ed().add_fin_etape(e);  // the chart declares no outputs
    t.redraw();
    const int xa = cx(4);
    EXPECT_EQ(t.pixel(xa + 15 + 45, cy(3) - 5), white);
    EXPECT_EQ(t.pixel(xa + 15 + 89, cy(3)), black);
    EXPECT_EQ(t.pixel(xa + 15 + 45, cy(4) - 5), white);
}

TEST_F(EditorDrawing, MalformedPolylinesAreDrawnWithoutReadingPastThem) {
    lien_graphique l;
    l.convergence = 0;
    // An odd value count: the trailing value is ignored. The ident names nothing.
    l.liste_liens.push_back(lien_graphique_elem(1, 3, 42, tpe_graphique({60, 40, 60, 100, 77})));
    l.liste_liens.push_back(lien_graphique_elem(0, 2, 99, tpe_graphique({5})));
    l.liste_liens.push_back(lien_graphique_elem(0, 2, -3, tpe_graphique()));
    ed().table_liens.push_back(l);
    ed().nb_liens = 1;
    t.redraw();
    EXPECT_EQ(t.pixel(100, 160), black);  // the one whole segment, link x 60
    ed().motion(95, 150);
    EXPECT_EQ(ed().type_surligne, type_element::lien);
    EXPECT_EQ(ed().souslien_surligne, 1);
    EXPECT_EQ(ed().segment_surligne, 1);
    int seg = 0;
    EXPECT_EQ(ed().subline_xforms_highlight(tpe_graphique({1, 2, 3}), 20, 20), 0);
    EXPECT_EQ(ed().lien_xforms_highlight(7, &seg, 100, 100), -1);  // no such link
}

TEST_F(EditorDrawing, UpwardArrowOnlyAgainstTheFlow) {
    // A vertical segment going down from link y 40 to 200 at x 60 (pixel 100),
    // from pixel y 120 to 360, middle 240, apex 225.
    t.redraw();
    // Arms from (92, 240) and (107, 240) up to the apex (100, 225).
    ed().line_xforms_draw(tpe_graphique({60, 40, 60, 200}), 1, 3);
    EXPECT_EQ(t.pixel(92, 240), black);
    EXPECT_EQ(t.pixel(107, 240), black);
    EXPECT_GT(t.count(91, 226, 8, 15, FL_BLACK), 5);
    t.redraw();
    ed().line_xforms_draw(tpe_graphique({60, 40, 60, 200}), 1, 2);
    EXPECT_EQ(t.pixel(100, 240), black);
    EXPECT_EQ(t.count(91, 226, 8, 15, FL_BLACK), 0);
    // A slanting segment never has an arrow.
    t.redraw();
    ed().line_xforms_draw(tpe_graphique({60, 40, 61, 200}), 1, 3);
    EXPECT_EQ(t.count(91, 226, 8, 15, FL_BLACK), 0);
}

TEST_F(EditorDrawing, ErasersPaintTheBackground) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));
    ed().add_fin_transition(tpen_transition(8, 3, 1));
    t.redraw();
    ed().step_xforms_undraw(0);
    ed().trans_xforms_undraw(0);
    EXPECT_EQ(t.count(cx(3) - 15, cy(3) - 15, 31, 31, FL_BLACK), 0);
    EXPECT_EQ(t.count(cx(3) - 15, cy(3) - 15, 31, 31, FL_WHITE), 0);
    EXPECT_EQ(t.count(cx(8) - 10, cy(3) - 2, 20, 5, FL_BLACK), 0);
}

// The boxes' exact edges are the core's (hit_boxes_test); here the editor
// answers at a few of them and paints what is hit red.
TEST_F(EditorDrawing, HitTestsAnswerAtTheBoxEdgesAndPaintRed) {
    ed().add_fin_etape(tpen_etape(2, 1, 3, 3));         // square 85..114 x 135..164
    ed().add_fin_transition(tpen_transition(8, 3, 1));  // x 240..259, y 143..156
    t.redraw();
    const struct { int x, y, step, trans; } elements[] = {
        {84, 150, 0, 0}, {115, 150, 0, 0}, {239, 150, 0, 0}, {250, 157, 0, 0},
        {85, 135, 1, 0}, {259, 156, 0, 1},
    };
    for (const auto& c : elements) {
        EXPECT_EQ(ed().step_xforms_highlight(0, c.x, c.y), c.step) << c.x << "," << c.y;
        EXPECT_EQ(ed().trans_xforms_highlight(0, c.x, c.y), c.trans) << c.x << "," << c.y;
    }
    EXPECT_EQ(t.pixel(cx(3) - 12, cy(3) - 12), red);
    EXPECT_EQ(t.pixel(cx(8), cy(3)), red);
    // The vertical segment (60,40)-(60,100) is x 100, y 120..210 in the
    // window: hit for 105 < y < 195 and 78 < x < 115; it is painted red
    // shortened by half a cell at both ends.
    t.redraw();
    const tpe_graphique vertical({60, 40, 60, 100});
    EXPECT_EQ(ed().subline_xforms_highlight(vertical, 78, 150), 0);
    EXPECT_EQ(t.count(100, 120, 1, 91, FL_RED), 0);
    EXPECT_EQ(ed().subline_xforms_highlight(vertical, 79, 106), 1);
    EXPECT_EQ(t.pixel(100, 136), red);
    EXPECT_EQ(t.pixel(100, 194), red);
    EXPECT_EQ(t.count(100, 120, 1, 15, FL_RED), 0);
    // A horizontal one is painted whole.
    EXPECT_EQ(ed().subline_xforms_highlight(tpe_graphique({60, 160, 120, 160}), 150, 279), 1);
    EXPECT_EQ(t.pixel(100, 300), red);
    EXPECT_EQ(t.pixel(189, 300), red);
}

TEST_F(EditorDrawing, JunctionBarHitAndZeroWidthBar) {
    // Divergence of transition (3, 5) to a step at (6, 8): bar centre x
    // 10 + 135 = 145, half width 45, level 225: hit for 100 <= x < 190 and
    // 218 <= y < 232.
    ed().add_fin_transition(tpen_transition(3, 5, 1));
    ed().add_fin_etape(tpen_etape(2, 1, 6, 8));
    ed().add_transition_etape_link(0, 0);
    // A second divergence whose step lies in its transition's column: no bar.
    ed().add_fin_transition(tpen_transition(15, 5, 2));
    ed().add_fin_etape(tpen_etape(2, 2, 15, 8));
    ed().add_transition_etape_link(1, 1);
    t.redraw();
    int seg = -5;
    const struct { int x, y, result; } cases[] = {
        {100, 218, 0}, {189, 231, 0}, {99, 225, -1}, {150, 217, -1}, {150, 232, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ed().lien_xforms_highlight(0, &seg, c.x, c.y), c.result) << c.x << "," << c.y;
    EXPECT_EQ(seg, -5);  // untouched when nothing or only the bar was hit
    // Just past the bar's right end lies the step's sub-link (number 2).
    EXPECT_EQ(ed().lien_xforms_highlight(0, &seg, 190, 225), 2);
    EXPECT_EQ(seg, 1);
    // Where the zero-width bar would be, only the step's sub-link is found.
    EXPECT_EQ(ed().lien_xforms_highlight(1, &seg, cx(15), 225), 2);
}

TEST_F(EditorDrawing, FarAwayLinkEndsAreCutNotWrapped) {
    // A sub-link from link x 60 (pixel 100) to a junction 10^12 units away:
    // its visible part still runs straight along pixel row 210.
    lien_graphique l;
    l.convergence = 1;
    l.liste_liens.push_back(
        lien_graphique_elem(1, 2, 0, tpe_graphique({60, 100, 1000000000000L, 100})));
    l.liste_liens.push_back(
        lien_graphique_elem(0, 3, 0, tpe_graphique({-1000000000000L, 100, 60, 100})));
    ed().table_liens.push_back(l);
    ed().nb_liens = 1;
    t.redraw();
    for (int x : {12, 100, 500, 838}) EXPECT_EQ(t.pixel(x, 210), black) << x;
    EXPECT_EQ(t.count(kSheetX, 200, kSheetW, 9, FL_BLACK), 0);
    EXPECT_EQ(t.count(kSheetX, 212, kSheetW, 9, FL_BLACK), 0);
}

// At every zoom that shows numbers, the token of an active step leaves the
// step's number readable: the digits stay dark, and the light pixels right
// beside them stay light.
TEST_F(EditorDrawing, TokenKeepsTheStepNumberReadable) {
    const auto grey = [](const unsigned char* p) { return (p[0] + p[1] + p[2]) / 3; };
    ed().add_fin_etape(tpen_etape(code_etape::NS, 1, 3, 3));
    for (int scale : {15, 20, 25, 30, 40, 50}) {
        for (const char* number : {"8", "48", "1234"}) {
            SCOPED_TRACE(std::to_string(scale) + ", step " + number);
            tpen_etape e = ed().table_etapes[0];
            e.nom_etape = number;
            ed().remplace_etape(0, e);
            ed().change_scale(scale);
            ed().quitte_jeu();
            t.settle();
            // The square's inside, its outline left out.
            const int x0 = kSheetX + 3 * scale - scale / 2 + 1, y0 = kSheetY + 3 * scale - scale / 2 + 1;
            const int n = scale - 2;
            t.win->make_current();
            std::unique_ptr<unsigned char[]> before(fl_read_image(nullptr, x0, y0, n, n));
            ed().montre_jeu({0}, {});
            t.settle();
            t.win->make_current();
            std::unique_ptr<unsigned char[]> after(fl_read_image(nullptr, x0, y0, n, n));
            const auto at = [n](const std::unique_ptr<unsigned char[]>& img, int x, int y) {
                return img.get() + 3 * (y * n + x);
            };
            int hidden = 0, token = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const int g0 = grey(at(before, x, y)), g1 = grey(at(after, x, y));
                    if (g0 > 230 && g1 < 128) ++token;
                    if (g0 < 100 && g1 >= 128) ++hidden;  // a digit washed out
                    if (g0 <= 230) continue;
                    bool beside_digit = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int xx = x + dx, yy = y + dy;
                            if (xx >= 0 && yy >= 0 && xx < n && yy < n &&
                                grey(at(before, xx, yy)) < 60)
                                beside_digit = true;
                        }
                    if (beside_digit && g1 < 128) ++hidden;  // a digit's edge covered
                }
            EXPECT_EQ(hidden, 0);
            EXPECT_GE(token, 3);  // the token still shows
        }
    }
    ed().quitte_jeu();
}
