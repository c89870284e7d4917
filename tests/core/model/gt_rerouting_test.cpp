// Link re-routing: sub-links follow moved elements, detours, the same-column
// rule, junction and segment drags, and their error lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/gt_norm.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

using Pts = std::vector<long>;

// Transition 0 at (tx, ty) leading into step 0 at (sx, sy).
tpen_fichier simple_divergence(int tx, int ty, int sx, int sy) {
    // The step has type 2 and number 1 at (sx, sy), and the transition has grafcet number 1. The
    // link is routed from these positions when it is added.
    tpen_fichier f;
    f.add_fin_etape(tpen_etape(2, 1, sx, sy));
    f.add_fin_transition(tpen_transition(tx, ty, 1));
    f.add_transition_etape_link(0, 0);
    return f;
}

void move_step(tpen_fichier& f, int s, int x, int y) {
    f.table_etapes[s].x = x;
    f.table_etapes[s].y = y;
    // Changing x and y alone leaves every polyline in place; this call re-routes each link to the
    // current positions.
    f.update_deplacements_liens();
}

// n counts sub-links from 1, as liens_elem does, and the reference holds only until that link's
// list changes.
const Pts& line(const tpen_fichier& f, int link, int n) {
    return f.table_liens[link].liste_liens[n - 1].ligne.coords;
}

TEST(ReroutingTest, SameColumnDivergenceKeepsJunctionHalfWay) {
    tpen_fichier f = simple_divergence(3, 5, 3, 8);
    // With the transition at y 100 and the step at y 160, the divergence's junction starts 10
    // below the transition.
    EXPECT_EQ(f.table_liens[0].mon_y(), 110);
    // The step, alone in the transition's column, moves to y 200. The junction goes half way, (100
    // + 200) / 2 = 150, and both lines are rebuilt from it.
    move_step(f, 0, 3, 10);
    EXPECT_EQ(line(f, 0, 1), (Pts{60, 150, 60, 100}));
    EXPECT_EQ(line(f, 0, 2), (Pts{60, 150, 60, 200}));
}

TEST(ReroutingTest, StepCrossingTheJunctionGainsAndLosesADetour) {
    struct Move {
        int x, y;
        Pts step_line;
    };
    // The step starts straight below at x 120, y 160, with the junction at 110. Moving it above (y
    // 60) adds a detour 20 left of its column, with the leg 20 above the step. The detour stays
    // while the step is at least 20 below the leg, and goes once the step is back below the
    // junction.
    const Move moves[] = {
        {6, 3, {100, 110, 100, 40, 120, 40, 120, 60}},  // above: simple detour
        {6, 8, {120, 110, 120, 160}},                   // back: straightened
        {6, 3, {100, 110, 100, 40, 120, 40, 120, 60}},
        {6, 4, {100, 110, 100, 40, 120, 40, 120, 80}},  // detour stays, leg at 40
        {6, 6, {120, 110, 120, 120}},                   // below: straightened
        {8, 6, {160, 110, 160, 120}},                   // sideways
    };
    tpen_fichier f = simple_divergence(3, 5, 6, 8);
    EXPECT_EQ(line(f, 0, 2), (Pts{120, 110, 120, 160}));
    int i = 0;
    for (const auto& m : moves) {
        SCOPED_TRACE(i++);
        move_step(f, 0, m.x, m.y);
        EXPECT_EQ(line(f, 0, 2), m.step_line);
        // The step is not in the transition's column, so neither the junction nor the transition's
        // own line moves.
        EXPECT_EQ(line(f, 0, 1), (Pts{60, 110, 60, 100}));
    }
}

TEST(ReroutingTest, ConvergenceSameColumnAndDetourBelow) {
    tpen_fichier f;
    f.add_fin_etape(tpen_etape(2, 1, 3, 2));
    f.add_fin_transition(tpen_transition(3, 5, 1));
    f.add_etape_transition_link(0, 0);
    EXPECT_EQ(line(f, 0, 2), (Pts{60, 90, 60, 40}));
    tpen_fichier g = f;
    // At (3,4) the step is at y 80, still above the junction at 90, so its line stays straight and
    // the junction keeps its level.
    move_step(f, 0, 3, 4);
    EXPECT_EQ(line(f, 0, 2), (Pts{60, 90, 60, 80}));
    EXPECT_EQ(line(f, 0, 1), (Pts{60, 90, 60, 100}));
    // At (3,7) the step is at y 140, below its convergence. Its line leaves 20 left of the column,
    // goes 20 past the step and comes back up, while the junction stays at 90.
    move_step(g, 0, 3, 7);
    EXPECT_EQ(line(g, 0, 2), (Pts{40, 90, 40, 160, 60, 160, 60, 140}));
    EXPECT_EQ(g.table_liens[0].mon_y(), 90);
}

TEST(ReroutingTest, SameColumnRuleAtTheTransitionsRow) {
    // A step moved onto its transition's row, in its column: the rule still
    // applies, and the junction goes to the transition's centre.
    tpen_fichier d = simple_divergence(3, 5, 3, 8);
    // With the step on y 100, the junction lands on the transition's centre, and both lines shrink
    // to the point (60,100) repeated.
    move_step(d, 0, 3, 5);
    EXPECT_EQ(d.table_liens[0].mon_y(), 100);
    EXPECT_EQ(line(d, 0, 1), (Pts{60, 100, 60, 100}));
    EXPECT_EQ(line(d, 0, 2), (Pts{60, 100, 60, 100}));

    tpen_fichier c;
    c.add_fin_etape(tpen_etape(2, 1, 3, 2));
    c.add_fin_transition(tpen_transition(3, 5, 1));
    c.add_etape_transition_link(0, 0);
    move_step(c, 0, 3, 5);
    EXPECT_EQ(c.table_liens[0].mon_y(), 100);
    EXPECT_EQ(line(c, 0, 1), (Pts{60, 100, 60, 100}));
    // A step of a convergence at the junction's level is on the wrong side.
    EXPECT_EQ(line(c, 0, 2), (Pts{40, 100, 40, 120, 60, 120, 60, 100}));
}

TEST(ReroutingTest, SameColumnNeedsExactlyOneStepInTheColumn) {
    // Two steps below the transition: no junction moves.
    tpen_fichier f = simple_divergence(3, 5, 3, 8);
    // A second step at (5,8) hangs on the same transition, so the same-column rule no longer
    // applies.
    f.add_fin_etape(tpen_etape(2, 2, 5, 8));
    f.add_transition_etape_link(0, 1);
    // Only the moved step's end follows, down to y 200; the junction stays at 110.
    move_step(f, 0, 3, 10);
    EXPECT_EQ(f.table_liens[0].mon_y(), 110);
    EXPECT_EQ(line(f, 0, 2), (Pts{60, 110, 60, 200}));
    // A step in another column: no junction moves.
    tpen_fichier g = simple_divergence(3, 5, 4, 8);
    move_step(g, 0, 4, 10);
    EXPECT_EQ(g.table_liens[0].mon_y(), 110);
}

TEST(ReroutingTest, JunctionDragOnADivergenceOfThreeSteps) {
    tpen_fichier f;
    f.add_fin_transition(tpen_transition(4, 5, 1));
    // Three steps hang on transition (4,5): two at y 160 and the third at y 240, with the junction
    // at 110.
    const int pos[3][2] = {{2, 8}, {4, 8}, {6, 12}};
    for (int k = 0; k < 3; ++k) {
        f.add_fin_etape(tpen_etape(2, k + 1, pos[k][0], pos[k][1]));
        f.add_transition_etape_link(0, k);
    }
    ASSERT_EQ(f.table_liens[0].mon_y(), 110);
    // Dragging the junction down to 180 leaves the two steps at 160 above it. Each gets a detour
    // that drops 10, moves 20 left, climbs to 20 above the step and comes down onto it. The step
    // at 240 stays straight, and the transition's line stretches to 180.
    f.table_liens[0].update_deplacements(999, 180);
    EXPECT_EQ(line(f, 0, 2), (Pts{40, 180, 40, 190, 20, 190, 20, 140, 40, 140, 40, 160}));
    EXPECT_EQ(line(f, 0, 3), (Pts{80, 180, 80, 190, 60, 190, 60, 140, 80, 140, 80, 160}));
    EXPECT_EQ(line(f, 0, 4), (Pts{120, 180, 120, 240}));
    EXPECT_EQ(line(f, 0, 1), (Pts{80, 180, 80, 100}));
    // Dragging back removes the detours; following elements changes nothing more.
    f.table_liens[0].update_deplacements(0, 110);
    EXPECT_EQ(line(f, 0, 2), (Pts{40, 110, 40, 160}));
    EXPECT_EQ(line(f, 0, 3), (Pts{80, 110, 80, 160}));
    // After the drag back, every line already matches its element, so following them returns 0.
    EXPECT_EQ(f.table_liens[0].update_deplacements(f.table_etapes, f.nb_etapes,
                                                   f.table_transitions, f.nb_transitions),
              0);
}

TEST(ReroutingTest, JunctionDragLeavesASubLinkWithAWrongDirectionFlag) {
    tpen_fichier f = simple_divergence(3, 5, 3, 8);
    // The value 5 is neither sous_jonction (2) nor sur_jonction (3).
    f.table_liens[0].liste_liens[1].sens = 5;
    // The bad sub-link writes one line and keeps all its points, while the transition's sub-link
    // still starts at the new level 130.
    EXPECT_EQ(stderr_of([&] { f.table_liens[0].update_deplacements(0, 130); }),
              "PROBLEME SUR LIEN\n");
    EXPECT_EQ(line(f, 0, 2), (Pts{60, 110, 60, 160}));  // untouched, first point too
    EXPECT_EQ(line(f, 0, 1), (Pts{60, 130, 60, 100}));  // the transition's moves
}

TEST(ReroutingTest, SubLinkJunctionMoveResult) {
    lien_graphique_elem e(0, 2, 0, tpe_graphique({40, 110, 40, 160}));
    // The call returns 0 when the new level equals the line's first y, and 1 when it rewrites that
    // y.
    EXPECT_EQ(e.update_deplacements(0L, 110L, 1), 0);
    EXPECT_EQ(e.update_deplacements(0L, 100L, 1), 1);
    EXPECT_EQ(e.ligne.coords, (Pts{40, 100, 40, 160}));
}

TEST(ReroutingTest, LastYTables) {
    struct Case {
        const char* name;
        int sens;
        int simple;
        Pts before;
        long a;
        Pts after;
    };
    // Each row gives sens, the simple flag, the line before, the element's new end y a, and the
    // expected line. Sens 2 takes an end at or below the first y straight, and sens 3 an end
    // strictly above it; otherwise a detour is drawn. A detour keeps its leg at least 20 clear of
    // the end: with a 55 the leg at 40 moves to 35, and with a 60 it stays. Simple 1 gives the
    // short detour, and 0 gives the one that first steps 10 away.
    const Case cases[] = {
        {"2: below", 2, 1, {40, 100, 40, 160}, 200, {40, 100, 40, 200}},
        {"2: at level", 2, 1, {40, 100, 60, 160}, 100, {60, 100, 60, 100}},
        {"2: above, simple", 2, 1, {40, 100, 40, 160}, 60, {20, 100, 20, 40, 40, 40, 40, 60}},
        {"2: above, other", 2, 0, {40, 100, 40, 160}, 60,
         {40, 100, 40, 110, 20, 110, 20, 40, 40, 40, 40, 60}},
        {"2: detour, below", 2, 1, {20, 100, 20, 40, 40, 40, 40, 60}, 140, {40, 100, 40, 140}},
        {"2: detour stays, leg pushed", 2, 1, {20, 100, 20, 40, 40, 40, 40, 60}, 55,
         {20, 100, 20, 35, 40, 35, 40, 55}},
        {"2: detour stays, leg just near enough", 2, 1, {20, 100, 20, 40, 40, 40, 40, 60}, 59,
         {20, 100, 20, 39, 40, 39, 40, 59}},
        {"2: detour stays, leg just clear", 2, 1, {20, 100, 20, 40, 40, 40, 40, 60}, 60,
         {20, 100, 20, 40, 40, 40, 40, 60}},
        {"3: detour stays, leg just near enough", 3, 0,
         {40, 100, 40, 80, 20, 80, 20, 160, 40, 160, 40, 140}, 141,
         {40, 100, 40, 80, 20, 80, 20, 161, 40, 161, 40, 141}},
        {"3: detour stays, leg just clear", 3, 0, {40, 100, 40, 80, 20, 80, 20, 160, 40, 160, 40, 140},
         140, {40, 100, 40, 80, 20, 80, 20, 160, 40, 160, 40, 140}},
        {"2: detour at level", 2, 1, {20, 100, 20, 40, 40, 40, 40, 60}, 100,
         {20, 100, 20, 40, 40, 40, 40, 100}},
        {"3: above", 3, 1, {40, 100, 40, 60}, 20, {40, 100, 40, 20}},
        {"3: at level", 3, 1, {40, 100, 40, 60}, 100, {20, 100, 20, 120, 40, 120, 40, 100}},
        {"3: below, other", 3, 0, {40, 100, 40, 60}, 140,
         {40, 100, 40, 80, 20, 80, 20, 160, 40, 160, 40, 140}},
        {"3: detour, above", 3, 0, {40, 100, 40, 80, 20, 80, 20, 160, 40, 160, 40, 140}, 60,
         {40, 100, 40, 60}},
        {"3: detour stays, leg pushed", 3, 0, {40, 100, 40, 80, 20, 80, 20, 160, 40, 160, 40, 140},
         150, {40, 100, 40, 80, 20, 80, 20, 170, 40, 170, 40, 150}},
        {"3: detour stays, leg kept", 3, 0, {40, 100, 40, 80, 20, 80, 20, 160, 40, 160, 40, 140},
         130, {40, 100, 40, 80, 20, 80, 20, 160, 40, 160, 40, 130}},
        // Three points: the point before the last is the only one between
        // the junction and the element; the junction stays where it is.
        {"2: three points, above", 2, 1, {40, 100, 40, 90, 40, 60}, 80, {40, 100, 40, 90, 40, 80}},
        {"3: three points, below", 3, 1, {40, 100, 40, 110, 40, 140}, 120, {40, 100, 40, 110, 40, 120}},
        {"one point", 3, 1, {40, 100}, 30, {40, 30}},
        {"empty", 2, 1, {}, 30, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lien_graphique_elem e(0, c.sens, 0, tpe_graphique(c.before));
        // The sens 2 "at level" row shows the whole line, first point included, moved onto the
        // end's column x 60.
        e.update_last_y(c.a, c.simple);
        EXPECT_EQ(e.ligne.coords, c.after);
    }
}

TEST(ReroutingTest, PolylineEdits) {
    tpe_graphique p({1, 2, 3, 4, 5, 6, 7, 8});
    // update_last_x_and_co sets the x of the last two points, here the third and fourth. With two
    // points both move, and with one point only that one moves.
    p.update_last_x_and_co(50);
    EXPECT_EQ(p.coords, (Pts{1, 2, 3, 4, 50, 6, 50, 8}));
    tpe_graphique two({1, 2, 3, 4});
    two.update_last_x_and_co(9);
    EXPECT_EQ(two.coords, (Pts{9, 2, 9, 4}));
    tpe_graphique one({1, 2});
    one.update_last_x_and_co(9);
    EXPECT_EQ(one.coords, (Pts{9, 2}));

    struct FirstCase {
        int sens;
        Pts before;
        long y;
        Pts after;
    };
    // update_first_y_and_co sets the first y. When the following leg does not end on the element,
    // it keeps that leg 10 away: for sens 3 at most y - 10 (100 pushes 95 to 90, while 120 leaves
    // 95), and for sens 2 at least y + 10 (100 pushes 109 to 110, while 90 leaves 110).
    const FirstCase firsts[] = {
        {3, {0, 100, 0, 95, 20, 95, 20, 40}, 100, {0, 100, 0, 90, 20, 90, 20, 40}},
        {3, {0, 100, 0, 95, 20, 95, 20, 40}, 120, {0, 120, 0, 95, 20, 95, 20, 40}},
        {3, {0, 100, 0, 90, 20, 90, 20, 40}, 100, {0, 100, 0, 90, 20, 90, 20, 40}},
        {3, {0, 100, 0, 90, 20, 90, 20, 40}, 98, {0, 98, 0, 88, 20, 88, 20, 40}},
        {3, {0, 100, 0, 91, 20, 91, 20, 40}, 100, {0, 100, 0, 90, 20, 90, 20, 40}},
        {3, {0, 100, 0, 90, 20, 90, 20, 40}, 99, {0, 99, 0, 89, 20, 89, 20, 40}},
        {2, {0, 100, 0, 109, 20, 109, 20, 40}, 100, {0, 100, 0, 110, 20, 110, 20, 40}},
        {2, {0, 100, 0, 110, 20, 110, 20, 40}, 100, {0, 100, 0, 110, 20, 110, 20, 40}},
        {2, {0, 100, 0, 110, 20, 110, 20, 40}, 101, {0, 101, 0, 111, 20, 111, 20, 40}},
        {2, {0, 100, 0, 110, 20, 110, 20, 40}, 90, {0, 90, 0, 110, 20, 110, 20, 40}},
        {2, {0, 100, 0, 110}, 300, {0, 300, 0, 110}},
        // Three points: the last one stays on its element.
        {3, {0, 100, 0, 95, 20, 40}, 98, {0, 98, 0, 95, 20, 40}},
        {2, {0, 100, 0, 105, 20, 160}, 100, {0, 100, 0, 105, 20, 160}},
    };
    for (const auto& c : firsts) {
        tpe_graphique q(c.before);
        q.update_first_y_and_co(c.y, c.sens);
        EXPECT_EQ(q.coords, c.after);
    }
    // Each of the three edits leaves an empty polyline empty.
    tpe_graphique empty;
    empty.update_first_y_and_co(5, 2);
    empty.update_last_y_and_co(5, 2);
    empty.update_last_x_and_co(5);
    EXPECT_TRUE(empty.coords.empty());
}

TEST(ReroutingTest, SegmentDragTable) {
    struct Case {
        const char* name;
        Pts before;
        int seg;
        long x, y;
        int type_lien, sens;
        int result;
        Pts after;
    };
    // Step below at y 160 (sens 2), its horizontal leg at 140.
    const Pts det = {40, 110, 40, 120, 20, 120, 20, 140, 40, 140, 40, 160};
    // In the up line, the step lies above at y 40 (sens 3) and the horizontal leg is at 20.
    const Pts up = {40, 110, 40, 90, 20, 90, 20, 20, 40, 20, 40, 40};
    // seg counts from 1, segment n joining points n and n+1, and e is the end's y. A vertical
    // segment takes the new x. A horizontal one takes the new y only if it keeps 15 from e for a
    // step or 5 for a transition, on the side sens gives: e 160 with sens 2 allows a step leg up
    // to 145. The result is 1 whenever the coordinate differs, even when refused, and for an
    // oblique segment. The junction's horizontal first segment and segment 0 give 0.
    const Case cases[] = {
        {"vertical moved", det, 3, 10, 0, 0, 2, 1, {40, 110, 40, 120, 10, 120, 10, 140, 40, 140, 40, 160}},
        {"vertical same x", det, 3, 20, 77, 0, 2, 0, det},
        {"horizontal same y", det, 4, 5, 140, 0, 2, 0, det},
        {"horizontal step too near", det, 4, 0, 146, 0, 2, 1, det},
        {"horizontal step allowed", det, 4, 0, 145, 0, 2, 1,
         {40, 110, 40, 120, 20, 120, 20, 145, 40, 145, 40, 160}},
        {"horizontal transition allowed", det, 4, 0, 155, 1, 2, 1,
         {40, 110, 40, 120, 20, 120, 20, 155, 40, 155, 40, 160}},
        {"horizontal transition too near", det, 4, 0, 156, 1, 2, 1, det},
        {"sens 3 step allowed", up, 4, 0, 55, 0, 3, 1, {40, 110, 40, 90, 20, 90, 20, 55, 40, 55, 40, 40}},
        {"sens 3 step too near", up, 4, 0, 54, 0, 3, 1, up},
        {"sens 3 transition allowed", up, 4, 0, 45, 1, 3, 1,
         {40, 110, 40, 90, 20, 90, 20, 45, 40, 45, 40, 40}},
        {"oblique", {0, 0, 10, 10}, 1, 50, 50, 0, 2, 1, {0, 0, 10, 10}},
        {"horizontal first leg stays on the junction", {40, 110, 20, 110, 20, 160}, 1, 0, 90, 0, 2, 0,
         {40, 110, 20, 110, 20, 160}},
        {"below 1", det, 0, 50, 50, 0, 2, 0, det},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tpe_graphique p(c.before);
        const long e = c.before.empty() ? 0 : c.before.back();
        // e is the polyline's last value, the end's y.
        EXPECT_EQ(p.update_segment(c.seg, c.x, c.y, e, c.type_lien, c.sens), c.result);
        EXPECT_EQ(p.coords, c.after);
    }
}

TEST(ReroutingTest, SegmentDragErrors) {
    const std::string head = "in tpe_graphique::update_segment(int seg, long x,long y)\n";
    tpe_graphique two({40, 110, 40, 160});
    int r = -1;
    // Segment 3 needs at least four points. The message goes to stderr, the result is 0 and the
    // points stay.
    EXPECT_EQ(stderr_of([&] { r = two.update_segment(3, 0, 0, 160, 0, 2); }),
              head + "   error: not enough points !\n");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(two.coords, (Pts{40, 110, 40, 160}));
    // A single point has no segment, and this gives its own second line.
    tpe_graphique one({40, 110});
    EXPECT_EQ(stderr_of([&] { r = one.update_segment(1, 0, 0, 110, 0, 2); }),
              head + "   error: less than 2 points !\n");
    EXPECT_EQ(r, 0);

    // Through the link: a two-point sub-link, segment 3.
    tpen_fichier f = simple_divergence(3, 5, 6, 8);
    // Sub-link 2 is the straight two-point step line, so the same message comes out through the
    // link.
    EXPECT_EQ(stderr_of([&] { f.table_liens[0].update_deplacements_souslien(2, 3, 0, 0); }),
              head + "   error: not enough points !\n");
    // Sub-link numbers outside the link: nothing.
    EXPECT_EQ(stderr_of([&] {
                  // Sub-link numbers count from 1, so 0 and 3, past the two sub-links, are skipped
                  // without a message.
                  f.table_liens[0].update_deplacements_souslien(0, 1, 0, 0);
                  f.table_liens[0].update_deplacements_souslien(3, 1, 0, 0);
              }),
              "");
    EXPECT_EQ(line(f, 0, 2), (Pts{120, 110, 120, 160}));
}

TEST(ReroutingTest, SegmentDragThroughTheLinkThenFollow) {
    // A detour of a step above the divergence's junction; its first vertical
    // leg widens the bar, its last leg is pulled back to the step.
    tpen_fichier f = simple_divergence(3, 5, 6, 8);
    // At (6,3) the step is at y 60, above the junction at 110.
    move_step(f, 0, 6, 3);
    ASSERT_EQ(line(f, 0, 2), (Pts{100, 110, 100, 40, 120, 40, 120, 60}));
    // Dragging the first vertical leg to x 140 moves the line's junction end, and following keeps
    // it. The bar now spans first x 60 to 140, a width of 80.
    f.table_liens[0].update_deplacements_souslien(2, 1, 140, 0);
    f.update_deplacements_liens();
    EXPECT_EQ(line(f, 0, 2), (Pts{140, 110, 140, 40, 120, 40, 120, 60}));
    EXPECT_EQ(f.table_liens[0].ma_largeur(), 80);
    // The last leg takes x 200, but the next follow pulls it back onto the step's column, 120.
    f.table_liens[0].update_deplacements_souslien(2, 3, 200, 0);
    EXPECT_EQ(line(f, 0, 2), (Pts{140, 110, 140, 40, 200, 40, 200, 60}));
    f.update_deplacements_liens();
    EXPECT_EQ(line(f, 0, 2), (Pts{140, 110, 140, 40, 120, 40, 120, 60}));
    // Horizontal leg: sens 2, step at 60, so it must stay below 46.
    f.table_liens[0].update_deplacements_souslien(2, 2, 0, 50);
    // 50 is within 15 of the step at 60, so the leg stays at 40; 30 is clear and is taken.
    EXPECT_EQ(line(f, 0, 2), (Pts{140, 110, 140, 40, 120, 40, 120, 60}));
    f.table_liens[0].update_deplacements_souslien(2, 2, 0, 30);
    EXPECT_EQ(line(f, 0, 2), (Pts{140, 110, 140, 30, 120, 30, 120, 60}));
}

TEST(ReroutingTest, BadIndexAndBadSensLeaveSubLinkUnchanged) {
    tpen_fichier f = simple_divergence(3, 5, 6, 8);
    // Ident 7 names no step, since the chart holds only step 0, and -2 names no transition. Each
    // of these sub-links writes the error line once and keeps its points.
    f.table_liens[0].liste_liens.push_back(lien_graphique_elem(0, 2, 7, tpe_graphique({1, 2, 3, 4})));
    f.table_liens[0].liste_liens.push_back(lien_graphique_elem(1, 3, -2, tpe_graphique({1, 2, 3, 4})));
    // Only the step's x changes, to 7, so its line moves to x 140 while the level stays at 110.
    f.table_etapes[0].x = 7;
    const std::string line1 = "internal erreur 1 in lien_graphique_elem::update_deplacements()\n";
    EXPECT_EQ(stderr_of([&] { f.update_deplacements_liens(); }), line1 + line1);
    EXPECT_EQ(line(f, 0, 3), (Pts{1, 2, 3, 4}));
    EXPECT_EQ(line(f, 0, 4), (Pts{1, 2, 3, 4}));
    EXPECT_EQ(line(f, 0, 2), (Pts{140, 110, 140, 160}));  // the others still follow

    lien_graphique_elem bad(0, 5, 0, tpe_graphique({40, 100, 40, 160}));
    // Sens 5 again: update_last_y writes the line and keeps the points.
    EXPECT_EQ(stderr_of([&] { bad.update_last_y(20, 1); }), "PROBLEME SUR LIEN\n");
    EXPECT_EQ(stderr_of([&] {
                  EXPECT_EQ(bad.update_deplacements(f.table_etapes, f.nb_etapes,
                                                    f.table_transitions, f.nb_transitions, 1),
                            0);
              }),
              "PROBLEME SUR LIEN\n");
    EXPECT_EQ(bad.ligne.coords, (Pts{40, 100, 40, 160}));

    // An empty polyline in a link never moves and never fails.
    lien_graphique_elem empty(0, 2, 0, tpe_graphique());
    EXPECT_EQ(empty.update_deplacements(f.table_etapes, f.nb_etapes, f.table_transitions,
                                        f.nb_transitions, 1),
              0);
    EXPECT_EQ(empty.update_deplacements(0L, 50L, 1), 0);
}

}  // namespace
