// Graphic links: sub-link creation with exact points, removal, renumbering
// and the junction bar queries.
#include <gtest/gtest.h>

#include "model/gt_norm.h"

namespace {

using Pts = std::vector<long>;

// Checks how a graphic link between one transition and its steps builds, edits and measures its
// sub-links. Links are built either through the add_*_sublink methods, which compute each polyline
// from grid positions, or directly from sub-links made by sub(), which skips that routing so only
// the stored coordinates count. The queries mon_x, ma_largeur and mon_y are then read back from
// the first points of those polylines. The removal and renumbering methods are checked against the
// list order, and liens_elem numbers sub-links from 1.
lien_graphique_elem sub(int type, int sens, int id, Pts p) {
    return lien_graphique_elem(type, sens, id, tpe_graphique(p));
}

// One row of the geometry table: tx, ty and sx, sy are the grid positions of transition 7 and step
// 4. The expected lines are in drawing units, which the rows show at 20 per grid cell (column 3 at
// x 60, row 5 at y 100).
struct AddCase {
    const char* name;
    bool divergence;
    int tx, ty, sx, sy;
    Pts transition_line;
    Pts step_line;
    long x, largeur, y;
};

TEST(LinksTest, NewLinkGeometryTable) {
    // The junction level is 90 for a convergence, 10 above the transition at y 100, and 110 for a
    // divergence, 10 below it. Width and x come from the first x of both lines: in the second row,
    // 60 and 100 give width 40 and centre 80.
    const AddCase cases[] = {
        {"convergence, step straight above", false, 3, 5, 3, 2, {60, 90, 60, 100}, {60, 90, 60, 40},
         60, 0, 90},
        {"convergence, step above to the right", false, 3, 5, 5, 4, {60, 90, 60, 100},
         {100, 90, 100, 80}, 80, 40, 90},
        {"convergence, step below, far right", false, 3, 5, 6, 8, {60, 90, 60, 100},
         {60, 90, 60, 80, 100, 80, 100, 180, 120, 180, 120, 160}, 60, 0, 90},
        {"convergence, step below, near", false, 3, 5, 4, 8, {60, 90, 60, 100},
         {60, 90, 60, 80, 40, 80, 40, 180, 80, 180, 80, 160}, 60, 0, 90},
        {"divergence, step below right", true, 3, 5, 6, 8, {60, 110, 60, 100}, {120, 110, 120, 160},
         90, 60, 110},
        {"divergence, step above, far right", true, 3, 5, 6, 2, {60, 110, 60, 100},
         {60, 110, 60, 120, 100, 120, 100, 20, 120, 20, 120, 40}, 60, 0, 110},
        {"divergence, step above, near", true, 3, 5, 4, 2, {60, 110, 60, 100},
         {60, 110, 60, 120, 40, 120, 40, 20, 80, 20, 80, 40}, 60, 0, 110},
        {"divergence, step left below", true, 3, 5, 1, 9, {60, 110, 60, 100}, {20, 110, 20, 180},
         40, 40, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lien_graphique l;
        // Whichever call is used, the transition is stored as sub-link 1 and the step as sub-link
        // 2.
        if (c.divergence)
            l.add_transition_etape_sublink(7, c.tx, c.ty, 4, c.sx, c.sy);
        else
            l.add_etape_transition_sublink(4, c.sx, c.sy, 7, c.tx, c.ty);
        ASSERT_EQ(l.nombre_sousliens(), 2);
        EXPECT_EQ(l.convergence, c.divergence ? 0 : 1);
        const auto t = l.liens_elem(1), s = l.liens_elem(2);
        EXPECT_EQ(t.type_lien, code_element::transition);
        EXPECT_EQ(t.ident, 7);
        // sens 3 is sur_jonction and 2 is sous_jonction. In a divergence the transition sits above
        // the bar and the step below it; in a convergence it is the reverse.
        EXPECT_EQ(t.sens, c.divergence ? 3 : 2);
        EXPECT_EQ(t.ligne.coords, c.transition_line);
        EXPECT_EQ(s.type_lien, code_element::etape);
        EXPECT_EQ(s.ident, 4);
        EXPECT_EQ(s.sens, c.divergence ? 2 : 3);
        EXPECT_EQ(s.ligne.coords, c.step_line);
        // When the step lies on the wrong side (below a convergence, above a divergence), its line
        // starts back on the transition's column. Both first x are then 60, so the width is 0 and
        // x stays 60.
        EXPECT_EQ(l.mon_x(), c.x);
        EXPECT_EQ(l.ma_largeur(), c.largeur);
        EXPECT_EQ(l.mon_y(), c.y);
    }
}

TEST(LinksTest, StepsAddedToExistingLinkJoinTheJunction) {
    lien_graphique d;
    // The first step at (6,8) gets a straight line {120,110,120,160} that the later additions
    // leave as it is.
    d.add_transition_etape_sublink(0, 3, 5, 1, 6, 8);
    d.add_transition_etape_sublink(0, 3, 5, 2, 9, 1);  // above the junction
    d.add_transition_etape_sublink(0, 3, 5, 3, 1, 6);  // below, straight
    ASSERT_EQ(d.nombre_sousliens(), 4);
    EXPECT_EQ(d.liens_elem(2).ligne.coords, (Pts{120, 110, 120, 160}));  // unchanged
    // The detour for the step at (9,1) drops 10 from the junction, shifts 20 left, climbs to 20
    // above the step (y 0), crosses back and comes down onto its top at 20.
    EXPECT_EQ(d.liens_elem(3).ligne.coords,
              (Pts{180, 110, 180, 120, 160, 120, 160, 0, 180, 0, 180, 20}));
    EXPECT_EQ(d.liens_elem(4).ligne.coords, (Pts{20, 110, 20, 120}));
    // The first x values are 60, 120, 180 and 20, so the width is 180 - 20 = 160 and the centre is
    // 100.
    EXPECT_EQ(d.ma_largeur(), 160);
    EXPECT_EQ(d.mon_x(), 100);
    EXPECT_EQ(d.etapes_aval(), (std::set<int>{1, 2, 3}));

    lien_graphique c;
    c.add_etape_transition_sublink(1, 3, 2, 0, 3, 5);
    c.add_etape_transition_sublink(2, 7, 9, 0, 3, 5);  // below the junction
    // Step 2 at (7,9) lies below the convergence's junction at 90. Its line rises 10, moves 20
    // left, runs down to 20 past the step's end at 180, then comes back up onto it.
    EXPECT_EQ(c.liens_elem(3).ligne.coords,
              (Pts{140, 90, 140, 80, 120, 80, 120, 200, 140, 200, 140, 180}));
    EXPECT_EQ(c.etapes_amont(), (std::set<int>{1, 2}));
}

// trans_amont names the transition above a divergence and trans_aval the one below a convergence.
// The other query gives -1, and the step set on the missing side is empty.
TEST(LinksTest, KindQueries) {
    lien_graphique d;
    d.add_transition_etape_sublink(5, 3, 5, 1, 3, 8);
    EXPECT_EQ(d.trans_amont(), 5);
    EXPECT_EQ(d.trans_aval(), -1);
    EXPECT_TRUE(d.etapes_amont().empty());
    lien_graphique c;
    c.add_etape_transition_sublink(1, 3, 2, 5, 3, 5);
    EXPECT_EQ(c.trans_aval(), 5);
    EXPECT_EQ(c.trans_amont(), -1);
    EXPECT_TRUE(c.etapes_aval().empty());
}

TEST(LinksTest, EmptyAndOddLinks) {
    lien_graphique empty;
    // An empty link has no first x to measure: x is the fixed value asserted here, and width and
    // level are 0.
    EXPECT_EQ(empty.mon_x(), 536870912);
    EXPECT_EQ(empty.ma_largeur(), 0);
    EXPECT_EQ(empty.mon_y(), 0);
    EXPECT_EQ(empty.trans_aval(), -1);
    EXPECT_TRUE(empty.etapes_amont().empty());

    // Two transition sub-links: the last one counts; an empty polyline has first x 0.
    lien_graphique odd(1, {sub(1, 2, 3, {40, 70, 40, 80}), sub(0, 3, 2, {}),
                           sub(1, 2, 9, {100, 50, 100, 60}), sub(0, 3, 2, {-60, 50, -60, 20})});
    // The first x values are 40, 0 (the empty line), 100 and -60: largest 100 and smallest -60
    // give width 160 and centre 20. The level 50 is the first y of the last transition sub-link.
    EXPECT_EQ(odd.trans_aval(), 9);
    EXPECT_EQ(odd.mon_y(), 50);
    EXPECT_EQ(odd.ma_largeur(), 160);
    EXPECT_EQ(odd.mon_x(), 20);
    EXPECT_EQ(odd.etapes_amont(), (std::set<int>{2}));

    // All first x negative: the largest is taken as 0; the halving truncates.
    lien_graphique neg(0, {sub(1, 3, 0, {-30, 10}), sub(0, 2, 1, {-61, 10, -61, 40})});
    // With first x values -30 and -61, the largest is taken as 0, so the width is 0 - (-61) = 61.
    // The centre is (-61 + 0) / 2 = -30.5, truncated to -30.
    EXPECT_EQ(neg.ma_largeur(), 61);
    EXPECT_EQ(neg.mon_x(), -30);
    // A transition sub-link with a single value, or none at all: level 0.
    EXPECT_EQ(lien_graphique(1, {sub(1, 2, 0, {5})}).mon_y(), 0);
    // Only a step sub-link is present, so no transition supplies a level.
    EXPECT_EQ(lien_graphique(1, {sub(0, 3, 0, {5, 6, 5, 7})}).mon_y(), 0);
}

TEST(LinksTest, FarCoordinatesKeepTheirOrder) {
    // First x values as a file may hold them, up to the largest 32-bit value.
    const long top = 2147483647, far = (1L << 30) + 6;
    // Width is the largest first x minus the smallest, and x is their truncated mean, both in long
    // arithmetic. Equal values or a single sub-link give width 0 and x equal to that value.
    const struct {
        Pts first_x;
        long largeur, x;
    } cases[] = {
        {{far, top}, top - far, (far + top) / 2},
        {{top, top}, 0, top},
        {{top}, 0, top},
        {{20, far}, far - 20, (20 + far) / 2},
    };
    for (const auto& c : cases) {
        lien_graphique l;
        // Pushing straight onto liste_liens skips routing, so only each line's first x matters
        // here.
        for (long x : c.first_x) l.liste_liens.push_back(sub(0, 2, 0, {x, 10, x, 40}));
        EXPECT_EQ(l.ma_largeur(), c.largeur) << c.first_x[0];
        EXPECT_EQ(l.mon_x(), c.x) << c.first_x[0];
    }
}

TEST(LinksTest, LiensElemOutOfRangeGivesDefault) {
    lien_graphique c;
    c.add_etape_transition_sublink(1, 3, 2, 0, 3, 5);
    // With two sub-links, 0, negative numbers and anything above 2 fall outside and return a
    // default element.
    for (int n : {0, -1, 3, 100}) {
        const auto e = c.liens_elem(n);
        EXPECT_EQ(e.ident, -1);
        EXPECT_EQ(e.type_lien, code_element::etape);
        EXPECT_EQ(e.sens, code_sens::sur_jonction);
        EXPECT_TRUE(e.ligne.coords.empty());
    }
}

TEST(LinksTest, RemovingStepSubLinks) {
    lien_graphique simple;
    simple.add_etape_transition_sublink(1, 3, 2, 0, 3, 5);
    // Removing the only step of a link also removes its transition sub-link, leaving the link
    // empty.
    simple.sup_etape_transition_sublink(1, 0);
    EXPECT_EQ(simple.nombre_sousliens(), 0);
    EXPECT_EQ(simple.trans_aval(), -1);

    lien_graphique d;
    d.add_transition_etape_sublink(0, 4, 5, 1, 2, 8);
    d.add_transition_etape_sublink(0, 4, 5, 2, 4, 8);
    d.add_transition_etape_sublink(0, 4, 5, 3, 6, 12);
    const auto before = d.liste_liens;
    // Wrong kind, wrong transition, absent step: nothing happens.
    d.sup_etape_transition_sublink(2, 0);
    d.sup_transition_etape_sublink(1, 2);
    d.sup_transition_etape_sublink(0, 9);
    ASSERT_EQ(d.nombre_sousliens(), 4);
    // Step 2 is the third sub-link. Removing it closes the gap, so sub-link 3 now holds what was
    // the fourth entry.
    d.sup_transition_etape_sublink(0, 2);
    ASSERT_EQ(d.nombre_sousliens(), 3);
    EXPECT_EQ(d.liens_elem(1).ligne.coords, before[0].ligne.coords);
    EXPECT_EQ(d.liens_elem(2).ligne.coords, before[1].ligne.coords);
    EXPECT_EQ(d.liens_elem(3).ligne.coords, before[3].ligne.coords);
    EXPECT_EQ(d.etapes_aval(), (std::set<int>{1, 3}));
}

TEST(LinksTest, DecrementIdentification) {
    lien_graphique l(1, {sub(1, 2, 7, {0, 0, 0, 0}), sub(0, 3, 7, {}), sub(0, 3, 4, {}),
                         sub(0, 3, 3, {}), sub(1, 2, 5, {})});
    // Only step sub-links (kind 0) with an ident above 4 drop by one: step 7 becomes 6, steps 4
    // and 3 stay, and transitions 7 and 5 keep their idents.
    l.decrement_identification(0, 4);
    EXPECT_EQ(l.liste_liens[0].ident, 7);
    EXPECT_EQ(l.liste_liens[1].ident, 6);
    EXPECT_EQ(l.liste_liens[2].ident, 4);
    EXPECT_EQ(l.liste_liens[3].ident, 3);
    EXPECT_EQ(l.liste_liens[4].ident, 5);
    // Now kind 1 above 5 is lowered: transition 7 becomes 6, transition 5 stays, and step 6 is
    // untouched.
    l.decrement_identification(1, 5);
    EXPECT_EQ(l.liste_liens[0].ident, 6);
    EXPECT_EQ(l.liste_liens[4].ident, 5);
    EXPECT_EQ(l.liste_liens[1].ident, 6);
}

}  // namespace
