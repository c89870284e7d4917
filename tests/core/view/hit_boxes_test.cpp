// Hit boxes of steps, transitions, junction bars and sub-link segments in the
// editor's view, at their exact edges.
#include <gtest/gtest.h>

#include "view/hit_boxes.h"

namespace {

// The main window's sheet at (10, 60), scrolled by (dx, dy).
vue_feuille sheet(long long s, long long dx = 0, long long dy = 0) {
    vue_feuille v;
    v.wx = 10;
    v.wy = 60;
    v.s = s;
    v.dx = dx;
    v.dy = dy;
    return v;
}

struct PointCase {
    long long s, dx, dy;
    long long mx, my;
    bool hit;
};

TEST(HitBoxes, StepSquare) {
    const tpen_etape e(2, 1, 3, 3);
    const PointCase cases[] = {
        // Scale 30: the square 85..114 x 135..164.
        {30, 0, 0, 85, 135, true},   {30, 0, 0, 114, 164, true}, {30, 0, 0, 84, 150, false},
        {30, 0, 0, 115, 150, false}, {30, 0, 0, 100, 165, false}, {30, 0, 0, 100, 134, false},
        // Scale 25: s/2 truncates to 12, the square 73..97 x 123..147.
        {25, 0, 0, 73, 123, true},   {25, 0, 0, 97, 147, true},  {25, 0, 0, 72, 135, false},
        {25, 0, 0, 98, 135, false},  {25, 0, 0, 85, 148, false},
        // Scrolled by (100, 50): the centre at (0, 100), the square -15..14 x 85..114.
        {30, 100, 50, -15, 85, true}, {30, 100, 50, 14, 114, true}, {30, 100, 50, 15, 100, false},
        {30, 100, 50, 100, 150, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(etape_sous_pointeur(sheet(c.s, c.dx, c.dy), e, c.mx, c.my), c.hit)
            << "s " << c.s << " at " << c.mx << "," << c.my;
}

TEST(HitBoxes, TransitionBox) {
    const tpen_transition t(8, 3, 1);
    const PointCase cases[] = {
        // Scale 30: 2s/3 wide, s/2 high, x 240..259, y 143..156.
        {30, 0, 0, 240, 143, true},  {30, 0, 0, 259, 156, true},  {30, 0, 0, 239, 150, false},
        {30, 0, 0, 260, 150, false}, {30, 0, 0, 250, 157, false}, {30, 0, 0, 250, 142, false},
        // Scale 25: s/3 is 8 and s/4 is 6, x 202..217, y 129..140.
        {25, 0, 0, 202, 129, true},  {25, 0, 0, 217, 140, true},  {25, 0, 0, 201, 135, false},
        {25, 0, 0, 218, 135, false}, {25, 0, 0, 210, 128, false}, {25, 0, 0, 210, 141, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transition_sous_pointeur(sheet(c.s, c.dx, c.dy), t, c.mx, c.my), c.hit)
            << "s " << c.s << " at " << c.mx << "," << c.my;
}

// The divergence of a transition at (tx, 5) to a step at (sx, 8).
lien_graphique divergence(int tx, int sx) {
    lien_graphique l;
    l.add_transition_etape_sublink(0, tx, 5, 0, sx, 8);
    return l;
}

TEST(HitBoxes, JunctionBar) {
    // From the transition at (3, 5) to the step at (6, 8): the bar's centre
    // at x 10 + 135 = 145, half width 45, level 225.
    const lien_graphique l = divergence(3, 6);
    const vue_feuille v = sheet(30);
    const struct { long long mx, my; bool hit; } cases[] = {
        {100, 218, true},  {189, 231, true},  {99, 225, false},
        {190, 225, false}, {150, 217, false}, {150, 232, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(barre_sous_pointeur(v, l, c.mx, c.my), c.hit) << c.mx << "," << c.my;
    // A step in its transition's column gives a bar of zero width: never hit.
    const lien_graphique aligned = divergence(15, 15);
    ASSERT_EQ(aligned.ma_largeur(), 0);
    for (long long mx : {459LL, 460LL, 461LL})
        EXPECT_FALSE(barre_sous_pointeur(v, aligned, mx, 225)) << mx;
    EXPECT_FALSE(barre_sous_pointeur(v, lien_graphique(), 10, 60));
}

TEST(HitBoxes, JunctionBarOfALinkWithoutItsTransition) {
    // As a file may hold it: steps at (3, 2) and (6, 2) above a junction at
    // level 90, and no transition sub-link. The bar lies where the branches
    // start (pixel y 195), never at the sheet's top.
    const lien_graphique l(1, {lien_graphique_elem(0, 3, 0, tpe_graphique({60, 90, 60, 40})),
                               lien_graphique_elem(0, 3, 1, tpe_graphique({120, 90, 120, 40}))});
    EXPECT_EQ(l.mon_y(), 0);
    EXPECT_EQ(niveau_barre(l), 90);
    const vue_feuille v = sheet(30);
    EXPECT_TRUE(barre_sous_pointeur(v, l, 145, 195));
    EXPECT_FALSE(barre_sous_pointeur(v, l, 145, 60));
    // With its transition sub-link, the level is the transition's.
    EXPECT_EQ(niveau_barre(divergence(3, 6)), 110);
    EXPECT_EQ(niveau_barre(lien_graphique()), 0);
}

struct SegmentCase {
    const char* what;
    std::vector<long> points;
    std::size_t k;
    long long dx, dy;  // the view's scroll
    long long px, py;  // the pointer relative to the sheet's origin
    bool hit;
};

TEST(HitBoxes, SubLinkSegment) {
    // At scale 30 the vertical (60,40)-(60,100) is x 90, y 60..150 from the
    // sheet's origin: hit for 45 < py < 135 and 68 < px < 105. The horizontal
    // (60,100)-(120,100) is y 150, x 90..180: hit for 75 < px < 165 and
    // 128 < py < 165.
    const std::vector<long> vertical{60, 40, 60, 100}, horizontal{60, 100, 120, 100};
    const SegmentCase cases[] = {
        {"vertical, left and top edges", vertical, 0, 0, 0, 69, 46, true},
        {"vertical, past the left edge", vertical, 0, 0, 0, 68, 46, false},
        {"vertical, right and bottom edges", vertical, 0, 0, 0, 104, 134, true},
        {"vertical, past the right edge", vertical, 0, 0, 0, 105, 100, false},
        {"vertical, above", vertical, 0, 0, 0, 90, 45, false},
        {"vertical, below", vertical, 0, 0, 0, 90, 135, false},
        {"vertical drawn upward", {60, 100, 60, 40}, 0, 0, 0, 90, 100, true},
        {"horizontal, left and bottom edges", horizontal, 0, 0, 0, 76, 150, true},
        {"horizontal, past the left edge", horizontal, 0, 0, 0, 75, 150, false},
        {"horizontal, right and top edges", horizontal, 0, 0, 0, 164, 129, true},
        {"horizontal, past the right edge", horizontal, 0, 0, 0, 165, 150, false},
        {"horizontal, above", horizontal, 0, 0, 0, 120, 128, false},
        {"horizontal, below", horizontal, 0, 0, 0, 120, 165, false},
        {"second segment of a polyline", {60, 40, 60, 100, 120, 100}, 1, 0, 0, 120, 150, true},
        {"slanting", {60, 40, 80, 100}, 0, 0, 0, 95, 100, false},
        {"an end on the left edge", {0, 40, 0, 100}, 0, 0, 0, 1, 100, false},
        {"an end on the top edge", {60, 0, 60, 100}, 0, 0, 0, 90, 50, false},
        {"scrolled by a cell", vertical, 0, 30, 30, 39, 16, true},
        {"scrolled by a cell, past the left edge", vertical, 0, 30, 30, 38, 16, false},
        {"scrolled onto the top edge", vertical, 0, 0, 60, 90, 20, false},
        {"no such segment", vertical, 1, 0, 0, 90, 100, false},
        {"a trailing odd value is no point", {60, 40, 60, 100, 77}, 1, 0, 0, 90, 100, false},
        {"too short", {60, 40}, 0, 0, 0, 90, 0, false},
    };
    for (const auto& c : cases) {
        const vue_feuille v = sheet(30, c.dx, c.dy);
        EXPECT_EQ(segment_sous_pointeur(v, tpe_graphique(c.points), c.k, v.wx + c.px, v.wy + c.py),
                  c.hit)
            << c.what;
    }
}

TEST(HitBoxes, FarAwayPointsAreNeitherHitNorOverflowing) {
    // A segment from the sheet to a junction 10^12 units away is hit along
    // its visible part only.
    const tpe_graphique far({60, 100, 1000000000000L, 100});
    const vue_feuille v = sheet(50);
    EXPECT_TRUE(segment_sous_pointeur(v, far, 0, v.wx + 500, v.wy + 250));
    EXPECT_FALSE(segment_sous_pointeur(v, far, 0, v.wx + 500, v.wy + 400));
    const tpen_etape e(2, 1, 2000000000, 3);
    EXPECT_FALSE(etape_sous_pointeur(v, e, 100, 210));
}

}  // namespace
