// How far a chart reaches on the sheet, which the sliders and the wheel
// scroll to.
#include <gtest/gtest.h>

#include <string>

#include "view/chart_extent.h"

namespace {

TEST(ChartExtent, AnEmptyChartReachesNothing) {
    const emprise_graphe e = emprise_dessin(tpen_fichier(), 30);
    EXPECT_EQ(e.droite, 0);
    EXPECT_EQ(e.bas, 0);
}

TEST(ChartExtent, EachKindOfElementWidensIt) {
    struct Case {
        const char* what;
        tpen_fichier chart;
        long long droite, bas;  // at scale 20
    };
    tpen_fichier step;
    step.add_fin_etape(tpen_etape(1, 1, 10, 40));  // centred on (200, 800)
    tpen_fichier with_actions("a", {}, {{"bool", "pump"}});
    // Two actions: boxes from 30 px right of the step's edge, three cells
    // wide at least; two rows each below the step's centre.
    with_actions.add_fin_etape(tpen_etape(1, 1, 10, 40, {tpen_action(0, 1, "1"), tpen_action(0, 1, "1")}));
    tpen_fichier transition;
    tpen_transition t(10, 40, 1);
    t.receptivite = std::string(600, 'a');  // counts for 200 characters
    transition.add_fin_transition(t);
    tpen_fichier link;
    lien_graphique l;
    l.add_etape_transition_sublink(0, 2, 2, 0, 50, 70);
    link.table_liens.push_back(l);
    const Case cases[] = {
        {"step", step, 210, 810},
        {"actions", with_actions, 200 + 30 + 60 + 20, 800 + 4 * 20 + 10},
        {"transition", transition, 200 + 20 + 200 * 20 / 3, 805},
        {"link", link, 50 * 20, 70 * 20},
    };
    for (const Case& c : cases) {
        const emprise_graphe e = emprise_dessin(c.chart, 20);
        EXPECT_EQ(e.droite, c.droite) << c.what;
        EXPECT_EQ(e.bas, c.bas) << c.what;
    }
}

// Elements far away, as a file may place them, are counted without overflow.
TEST(ChartExtent, FarElementsDoNotOverflow) {
    tpen_fichier f;
    f.add_fin_etape(tpen_etape(1, 1, 2000000000, 2000000000));
    const emprise_graphe e = emprise_dessin(f, 50);
    EXPECT_EQ(e.droite, 50LL * 2000000000 + 25);
    EXPECT_EQ(e.bas, 50LL * 2000000000 + 25);
}

}  // namespace
