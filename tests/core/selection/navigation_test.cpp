// Finding an element by the number the user reads, and the scale at which
// the whole chart fits the sheet.
#include <gtest/gtest.h>

#include <string>

#include "selection/navigation.h"
#include "tests/selection_charts.h"

namespace {

using namespace selection_test;

// An answer may carry an S or T prefix in either case, with or without a blank, or be a bare
// number, which names a step first and a transition only when no step has that number. Numbers are
// compared with the displayed numbers, while the result gives the table index; a failed search
// gives index -1 and a message that says what was missing.
TEST(SelectionNavigationTest, AnAnswerFindsAStepOrATransitionByItsNumber) {
    tpen_fichier f = boucle_en_parallele();  // steps 1, 2, 3; transitions 1, 2
    // Renumbering the second transition to 5 leaves transitions 1 and 5, so "5" has no step to
    // match and falls through to a transition, and "T3" finds nothing.
    f.table_transitions[1].num_grafcet = 5;
    struct {
        const char* reponse;
        table_graphe table;
        int index;            // -1: not found
        const char* message;  // part of the message when not found
    } cas[] = {
        {"2", table_graphe::etapes, 1, ""},
        {" 3 ", table_graphe::etapes, 2, ""},
        {"S1", table_graphe::etapes, 0, ""},
        {"T1", table_graphe::transitions, 0, ""},
        {"t 5", table_graphe::transitions, 1, ""},
        {"5", table_graphe::transitions, 1, ""},  // no step 5: transition 5
        {"S5", table_graphe::etapes, -1, "There is no step 5 in this chart."},
        {"T3", table_graphe::etapes, -1, "There is no transition 3 in this chart."},
        {"12", table_graphe::etapes, -1, "There is no step and no transition 12"},
        {"", table_graphe::etapes, -1, "names no element"},
        {"X2", table_graphe::etapes, -1, "names no element"},
        {"two", table_graphe::etapes, -1, "names no element"},
    };
    for (const auto& c : cas) {
        const element_cherche r = cherche_element(f, c.reponse);
        EXPECT_EQ(r.index, c.index) << c.reponse;
        // Table and refusal are checked only for successful searches; failures are checked on
        // their message alone.
        if (c.index >= 0) {
            EXPECT_EQ(r.table, c.table) << c.reponse;
            EXPECT_EQ(r.refus, "") << c.reponse;
        } else {
            EXPECT_NE(r.refus.find(c.message), std::string::npos) << c.reponse << ": " << r.refus;
        }
    }
}

TEST(SelectionNavigationTest, TheExtentHoldsWhatTheSheetDraws) {
    tpen_fichier f;
    // A chart with no elements has an empty extent, flagged by vide rather than by its
    // coordinates.
    EXPECT_TRUE(etendue_du_graphe(f).vide);
    f.add_fin_etape(tpen_etape(code_etape::NS, 1, 2, 3, {tpen_action(0, code_qualificatif::N, "1")}));
    f.add_fin_transition(tpen_transition(10, 1, 1));
    // The extent must enclose every box the sheet draws: the step cell, the transition row above
    // it, the receptivity text and the action row below.
    const etendue_graphe e = etendue_du_graphe(f);
    EXPECT_FALSE(e.vide);
    EXPECT_EQ(e.x0, 20);        // the step's cell around it
    EXPECT_EQ(e.y0, 0);         // the transition's row, a cell above
    EXPECT_EQ(e.x1, 300);       // the transition's receptivity
    EXPECT_EQ(e.y1, 60 + 60);   // the step's action row below it
}

// echelle_ajustee returns the index of the largest scale at which the extent fits 830 by 570
// pixels, or 0 when none fits. By the first case's name 1000 units are 50 cells; at 15 per cell
// that is 750 pixels, at 20 it would be 1000, past 830. A width of exactly 830 pixels still fits,
// and 1400 units high is 70 cells, 700 pixels at 10 but 560 at 8. An empty extent gives the
// largest scale.
TEST(SelectionNavigationTest, TheLargestScaleAtWhichTheChartFitsOrTheSmallest) {
    const int echelles[] = {5, 8, 10, 15, 20, 25, 30, 40, 50};
    struct {
        const char* nom;
        etendue_graphe e;
        int index;
    } cas[] = {
        {"50 cells wide on 830 pixels: 15", {0, 0, 1000, 100, false}, 3},
        {"exactly 830 pixels at 10", {0, 0, 1660, 100, false}, 2},
        {"too high at 10", {0, 0, 100, 1400, false}, 1},
        {"fits nowhere", {0, 0, 100000, 100, false}, 0},
        {"a few cells", {40, 40, 200, 160, false}, 8},
        {"nothing", {}, 8},
    };
    for (const auto& c : cas) EXPECT_EQ(echelle_ajustee(c.e, 830, 570, echelles, 9), c.index) << c.nom;
}

TEST(SelectionNavigationTest, TheOffsetsShowAnElementInTheMiddleOrTheWholeChart) {
    // The point (10, 20) at scale 30 lies at pixel (300, 600); subtracting half the sheet, 415 and
    // 285, puts it in the middle.
    const decalages_feuille c = decalages_centre(10, 20, 30, 830, 570);
    EXPECT_EQ(c.dx, 300 - 415);
    EXPECT_EQ(c.dy, 600 - 285);
    // At scale 15 the first extent spans 750 by 75 pixels, whose middle, 375 and 37 with integer
    // halving, goes to the sheet's middle. An extent too wide for the sheet is aligned on its left
    // edge instead, x0 200 being 10 cells, 50 pixels at scale 5, and one too high on its top edge;
    // an empty extent leaves the origin in place.
    struct {
        const char* nom;
        etendue_graphe e;
        int echelle;
        long long dx, dy;
    } cas[] = {
        {"fits: its middle in the middle", {0, 0, 1000, 100, false}, 15, 375 - 415, 37 - 285},
        {"wider: its left edge at the sheet's", {200, 0, 100000, 100, false}, 5, 50, 12 - 285},
        {"higher: its top edge at the sheet's", {0, 400, 100, 60000, false}, 5, 12 - 415, 100},
        {"nothing: the origin", {}, 30, 0, 0},
    };
    for (const auto& k : cas) {
        const decalages_feuille d = decalages_ensemble(k.e, k.echelle, 830, 570);
        EXPECT_EQ(d.dx, k.dx) << k.nom;
        EXPECT_EQ(d.dy, k.dy) << k.nom;
    }
}

}  // namespace
