// The box of a link's points and its junction bar in the view, checked
// without a display.
#include <gtest/gtest.h>

#include <vector>

#include "view/link_extent.h"

namespace {

lien_graphique_elem sous_lien(int type, std::vector<long> coords) {
    return lien_graphique_elem(type, code_sens::sur_jonction, 0, tpe_graphique(coords));
}

TEST(LinkExtent, BoxOfEveryPoint) {
    lien_graphique l;
    l.liste_liens = {sous_lien(code_element::transition, {60, 50, 60, 60}),
                     sous_lien(code_element::etape, {20, 50, 20, 40, -20, 40, -20, 100, 20, 100})};
    const boite_unites b = etendue(l);
    EXPECT_EQ(b.x0, -20);
    EXPECT_EQ(b.y0, 40);
    EXPECT_EQ(b.x1, 60);
    EXPECT_EQ(b.y1, 100);

    // A sub-link without a whole point counts as (its first value or 0, 0).
    l.liste_liens.push_back(sous_lien(code_element::etape, {300}));
    EXPECT_EQ(etendue(l).x1, 300);
    EXPECT_EQ(etendue(l).y0, 0);
    lien_graphique seul;
    seul.liste_liens = {sous_lien(code_element::etape, {})};
    const boite_unites o = etendue(seul);
    EXPECT_EQ(o.x0, 0);
    EXPECT_EQ(o.x1, 0);
    EXPECT_EQ(o.y0, 0);
    EXPECT_EQ(o.y1, 0);
}

TEST(LinkExtent, JunctionBarInTheView) {
    // A divergence from the transition at (3, 2) to the steps at (2, 4) and (5, 4).
    lien_graphique l;
    l.add_transition_etape_sublink(0, 3, 2, 0, 2, 4);
    l.add_transition_etape_sublink(0, 3, 2, 1, 5, 4);
    vue_feuille v;
    v.wx = 10;
    v.wy = 60;
    v.s = 30;
    // First x from 40 to 100 link units, level 50: 60 .. 150 pixels at 75.
    barre_jonction b = bar_of(l, v);
    EXPECT_EQ(b.xl, 60);
    EXPECT_EQ(b.w, 90);
    EXPECT_EQ(b.y, 75);
    // Scrolled right by 100 pixels: the bar starts left of the origin and is cut there.
    v.dx = 100;
    v.dy = 30;
    b = bar_of(l, v);
    EXPECT_EQ(b.xl, 0);
    EXPECT_EQ(b.w, 50);
    EXPECT_EQ(b.y, 45);
}

}  // namespace
