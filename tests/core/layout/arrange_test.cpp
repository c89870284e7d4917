// Automatic layout: the placement check, and arranged charts of every kind
// of branch, small and large.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "check/verification_report.h"
#include "gtfile/gt_reader.h"
#include "history/historique.h"
#include "layout/arrange.h"
#include "layout/placement_check.h"
#include "tests/branching_chart.h"
#include "tests/chart_invariants.h"
#include "tests/test_support.h"

namespace {

// One segment of a sub-link, along a row (horizontal) or a column.
struct segment {
    long lo, hi;
    int link, sublink;
    int etape;  // the step a step sub-link joins, -1 for a transition's
    int sens;
};

bool may_share(const segment& a, const segment& b) {
    // Sub-links joining one step on one side run together into it.
    return a.etape >= 0 && a.etape == b.etape && a.sens == b.sens;
}

std::string where(const segment& s) {
    return "link " + std::to_string(s.link) + " sub-link " + std::to_string(s.sublink);
}

// The first place where two sub-links run along each other, a segment is
// slanting, or a segment passes a transition's centre that it does not
// join; empty when every polyline has its own path.
std::string shared_path(const tpen_fichier& f) {
    std::map<long, std::vector<segment>> columns, rows;
    std::map<long, std::vector<std::pair<long, int>>> transitions;  // column -> (row, index)
    for (std::size_t t = 0; t < f.table_transitions.size(); ++t)
        transitions[20L * f.table_transitions[t].x].push_back({20L * f.table_transitions[t].y, static_cast<int>(t)});
    for (std::size_t k = 0; k < f.table_liens.size(); ++k) {
        const lien_graphique& l = f.table_liens[k];
        for (std::size_t i = 0; i < l.liste_liens.size(); ++i) {
            const lien_graphique_elem& e = l.liste_liens[i];
            const std::vector<long>& c = e.ligne.coords;
            for (std::size_t p = 0; p + 3 < c.size(); p += 2) {
                segment s{0, 0, static_cast<int>(k), static_cast<int>(i), e.type_lien == code_element::etape ? e.ident : -1, e.sens};
                if (c[p] == c[p + 2]) {
                    s.lo = std::min(c[p + 1], c[p + 3]);
                    s.hi = std::max(c[p + 1], c[p + 3]);
                    columns[c[p]].push_back(s);
                    for (const auto& t : transitions[c[p]])
                        if (t.first >= s.lo && t.first <= s.hi && !(e.type_lien == code_element::transition && e.ident == t.second))
                            return where(s) + " passes transition " + std::to_string(t.second);
                } else if (c[p + 1] == c[p + 3]) {
                    s.lo = std::min(c[p], c[p + 2]);
                    s.hi = std::max(c[p], c[p + 2]);
                    rows[c[p + 1]].push_back(s);
                } else {
                    return where(s) + " has a slanting segment";
                }
            }
        }
    }
    for (auto* lines : {&columns, &rows}) {
        for (auto& line : *lines) {
            std::vector<segment>& v = line.second;
            std::sort(v.begin(), v.end(), [](const segment& a, const segment& b) { return a.lo < b.lo; });
            std::vector<segment> open;
            for (const segment& s : v) {
                open.erase(std::remove_if(open.begin(), open.end(), [&s](const segment& o) { return o.hi <= s.lo; }),
                           open.end());
                for (const segment& o : open)
                    if (s.hi > s.lo && !may_share(o, s))
                        return where(o) + " and " + where(s) + " run along each other at " +
                               std::to_string(line.first);
                if (s.hi > s.lo) open.push_back(s);
            }
        }
    }
    return std::string();
}

// The structure of a chart: what arranging must keep.
std::string structure(const tpen_fichier& f) {
    std::ostringstream s;
    for (const tpen_etape& e : f.table_etapes) {
        s << e.nom_etape << ':' << e.type_etape << ':';
        for (int t : e.transitions_amont) s << t << ',';
        s << '/';
        for (int t : e.transitions_aval) s << t << ',';
        s << ';';
    }
    for (const tpen_transition& t : f.table_transitions) s << t.num_grafcet << t.receptivite << ';';
    for (const lien_graphique& l : f.table_liens) {
        s << l.convergence << '[';
        for (const lien_graphique_elem& e : l.liste_liens) s << e.type_lien << ':' << e.sens << ':' << e.ident << ',';
        s << ']';
    }
    return s.str();
}

std::string written(const tpen_fichier& f) {
    std::ostringstream out;
    f.put_gt(out, f.mon_nom_module(), f.ens_ident_etapes(), f.ens_ident_transitions());
    return out.str();
}

// The Check report, without the checker's trace on stderr.
std::string check_of(const tpen_fichier& f) {
    std::string report;
    kvq_test::stderr_of([&] { report = verification_report(f); });
    return report;
}

// Everything an arranged chart must be, given the chart before.
void expect_well_arranged(const tpen_fichier& before, const tpen_fichier& after) {
    EXPECT_EQ(placement_fault(after), "");
    EXPECT_EQ(shared_path(after), "");
    EXPECT_EQ(chart_invariants::described(chart_invariants::broken(after)), "");
    EXPECT_EQ(structure(after), structure(before));
    // Initial steps on the top row.
    int top = after.table_etapes.empty() ? 0 : after.table_etapes.front().y;
    for (const tpen_etape& e : after.table_etapes) top = std::min(top, e.y);
    for (const tpen_etape& e : after.table_etapes) {
        if (e.type_etape == code_etape::IS) {
            EXPECT_EQ(e.y, top) << "initial step " << e.nom_etape;
        }
    }
    // The model's re-routing keeps the links as they are.
    tpen_fichier rerouted = after;
    rerouted.update_deplacements_liens();
    EXPECT_TRUE(rerouted.table_liens == after.table_liens);
    // The chart reads back as written.
    std::istringstream in(written(after));
    std::ostringstream trace;
    const std::unique_ptr<tpen_fichier> read = read_gt_stream(in, trace, 0);
    ASSERT_TRUE(read);
    EXPECT_EQ(written(*read), written(after));
}

}  // namespace

TEST(PlacementCheck, FaultsOfSmallCharts) {
    // Step 1 at (3, 2) with an action "pump" whose boxes reach 7.5 cells.
    const auto chart = [](std::vector<tpen_etape> steps, std::vector<tpen_transition> transitions) {
        tpen_fichier f("t", {{"bool", "a"}}, {{"bool", "pump"}});
        for (auto& e : steps) f.add_fin_etape(e);
        for (auto& t : transitions) f.add_fin_transition(t);
        return f;
    };
    const tpen_etape with_action(2, 1, 3, 2, {tpen_action(0, 1, "1")});
    const tpen_etape with_condition(2, 1, 3, 2, {tpen_action(0, 1, "a")});
    const struct {
        const char* name;
        tpen_fichier f;
        std::string fault;
    } cases[] = {
        {"apart", chart({tpen_etape(1, 1, 3, 2), tpen_etape(2, 2, 3, 6)}, {tpen_transition(3, 4, 1)}), ""},
        {"two steps", chart({tpen_etape(1, 1, 3, 2), tpen_etape(2, 2, 3, 2)}, {}),
         "steps 1 and 2 share the cell (3, 2)"},
        {"step and transition", chart({tpen_etape(1, 4, 5, 5)}, {tpen_transition(5, 5, 7)}),
         "step 4 and transition (7) share the cell (5, 5)"},
        {"missing positions", chart({tpen_etape(1, 1, 0, 0)}, {tpen_transition(0, 0, 1), tpen_transition(0, 0, 2)}),
         "step 1 and transition (1) share the cell (0, 0)"},
        {"action over a transition", chart({with_action}, {tpen_transition(7, 2, 3)}),
         "the actions of step 1 cover transition (3)"},
        {"action beside a transition", chart({with_action}, {tpen_transition(8, 2, 3)}), ""},
        {"action over a step", chart({with_action, tpen_etape(2, 2, 4, 2)}, {}), "the actions of step 1 cover step 2"},
        {"action above its step", chart({with_action}, {tpen_transition(5, 1, 3)}), ""},
        {"condition above its step", chart({with_condition}, {tpen_transition(5, 1, 3)}),
         "the actions of step 1 cover transition (3)"},
    };
    for (const auto& c : cases) EXPECT_EQ(placement_fault(c.f), c.fault) << c.name;
}

TEST(PlacementCheck, LinkThroughAStep) {
    tpen_fichier f;
    f.add_fin_etape(tpen_etape(1, 1, 3, 2));
    f.add_fin_etape(tpen_etape(2, 2, 3, 4));
    f.add_fin_etape(tpen_etape(2, 3, 3, 8));
    f.add_fin_transition(tpen_transition(3, 3, 1));
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(0, 1);
    EXPECT_EQ(placement_fault(f), "");
    // Transition 1 also leads to step 3, straight down through step 2.
    f.add_transition_etape_link(0, 2);
    EXPECT_EQ(placement_fault(f), "a link of transition (1) passes through step 2");
    // Beside the column, the line passes clear of it.
    f.deplace_etape(2, 5, 8);
    EXPECT_EQ(placement_fault(f), "");
}

// Step 1 at (3, 2) has two actions, the first with a condition: its action
// list takes rows 1 to 3 and runs from column 4 to 7.5. Step 2, in column c
// from row r, leads to transition (1) seven rows lower: the link runs down
// column c between them.
TEST(PlacementCheck, LinkThroughActions) {
    const struct {
        int column, row;
        std::string fault;
    } cases[] = {
        {5, -2, "a link of transition (1) passes through the actions of step 1"},
        {7, -2, "a link of transition (1) passes through the actions of step 1"},
        {8, -2, ""},  // right of the boxes
        {5, 4, ""},   // below the last action
        {5, -8, ""},  // above the condition's row
    };
    for (const auto& c : cases) {
        tpen_fichier f("t", {{"bool", "a"}}, {{"bool", "pump"}});
        f.add_fin_etape(tpen_etape(1, 1, 3, 2, {tpen_action(0, 1, "a"), tpen_action(0, 1, "1")}));
        f.add_fin_etape(tpen_etape(2, 2, c.column, c.row));
        f.add_fin_transition(tpen_transition(c.column, c.row + 7, 1));
        f.add_etape_transition_link(1, 0);
        EXPECT_EQ(placement_fault(f), c.fault) << c.column << ", " << c.row;
    }
}

// Transition (1) at (3, 2) with a receptivity, and one more element in its
// row or the next: the text, from 3/4 of a cell right of the bar to the end
// of its page drawing, must not run over it.
TEST(PlacementCheck, ReceptivityOverAnElement) {
    const std::string longue = "start_button * level_low";  // runs to 11.2 cells
    const struct {
        const char* name;
        std::string receptivite;
        bool step;  // the other element: step 2, or transition (2)
        int column, row;
        std::string fault;
    } cases[] = {
        {"short text over the next cell", "a", true, 4, 2, "the receptivity of transition (1) covers step 2"},
        {"short text, a cell between", "a", true, 5, 2, ""},
        {"no text", "", true, 4, 2, ""},
        {"long text over a step", longue, true, 11, 2, "the receptivity of transition (1) covers step 2"},
        {"long text over a transition", longue, false, 8, 2,
         "the receptivity of transition (1) covers transition (2)"},
        {"long text, step beyond it", longue, true, 12, 2, ""},
        {"long text, step a row lower", longue, true, 6, 3, ""},
    };
    for (const auto& c : cases) {
        tpen_fichier f;
        f.add_fin_etape(tpen_etape(1, 1, 3, 0));
        tpen_transition t(3, 2, 1);
        t.receptivite = c.receptivite;
        f.add_fin_transition(t);
        if (c.step)
            f.add_fin_etape(tpen_etape(2, 2, c.column, c.row));
        else
            f.add_fin_transition(tpen_transition(c.column, c.row, 2));
        EXPECT_EQ(placement_fault(f), c.fault) << c.name;
    }
}

// Transition (1) at (4, 3) opens two branches at once, to steps at (2, 5)
// and (6, 5): their double bar runs along y = 3.5 from column 1.5 to 6.5.
// Step 4, joined by no link, stands near it.
TEST(PlacementCheck, JunctionBarThroughAStep) {
    const struct {
        int column, row;
        std::string fault;
    } cases[] = {
        {3, 4, "the junction bar of a link of transition (1) passes through step 4"},
        {3, 3, "the junction bar of a link of transition (1) passes through step 4"},
        {6, 4, "a link of transition (1) passes through step 4"},  // on a branch, too
        {3, 2, ""},  // clear above
        {7, 4, ""},  // beyond the bar's end, touching it
    };
    for (const auto& c : cases) {
        tpen_fichier f;
        f.add_fin_etape(tpen_etape(1, 1, 4, 1));
        f.add_fin_etape(tpen_etape(2, 2, 2, 5));
        f.add_fin_etape(tpen_etape(2, 3, 6, 5));
        f.add_fin_transition(tpen_transition(4, 3, 1));
        f.add_etape_transition_link(0, 0);
        f.add_transition_etape_link(0, 1);
        f.add_transition_etape_link(0, 2);
        f.add_fin_etape(tpen_etape(2, 4, c.column, c.row));
        EXPECT_EQ(placement_fault(f), c.fault) << c.column << ", " << c.row;
    }
}

TEST(PlacementCheck, ShippedExamplesAreUsable) {
    for (const char* name : {"examples/demo.gt", "examples/tank.gt"}) {
        bool opened = false;
        std::ostringstream trace;
        const auto f = read_gt_file(kvq_test::source_file(name), trace, 0, opened);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(placement_fault(*f), "") << name;
    }
}

// Charts without positions (every element in one cell), small and large
// charts whose positions put actions over elements and links through steps.
TEST(Arrange, ChartsOfEveryBranch) {
    const struct {
        int n;
        bool positions;
    } cases[] = {{1, false}, {12, false}, {60, false}, {1000, true}, {10000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + (c.positions ? " steps with positions" : " steps without positions"));
        tpen_fichier f = branching_chart::generate(c.n, c.positions);
        if (c.positions) {
            ASSERT_EQ(check_of(f), "No error detected ...");
        }
        ASSERT_TRUE(placement_unusable(f));
        const tpen_fichier before = f;
        ASSERT_TRUE(arrange_chart(f));
        expect_well_arranged(before, f);
        EXPECT_EQ(check_of(f), "No error detected ...");
    }
}

// A step with actions on three rows and a choice of three transitions: the
// middle one lands straight below the step, where the model's re-routing
// puts the junction half-way down, so the choices to the sides must turn
// off above that level although the actions push the tracks down.
TEST(Arrange, ChoiceWithATransitionStraightBelow) {
    tpen_fichier f("choice", {{"bool", "a"}}, {{"bool", "pump"}});
    f.add_fin_etape(tpen_etape(1, 1, 0, 0, std::vector<tpen_action>(3, tpen_action(0, 1, "1"))));
    for (int k = 0; k < 3; ++k) {
        f.add_fin_etape(tpen_etape(2, static_cast<unsigned long>(k + 2), 0, 0));
        tpen_transition t(0, 0, k + 1);
        t.receptivite = "a";
        f.add_fin_transition(t);
        f.add_etape_transition_link(0, k);
        f.add_transition_etape_link(k, k + 1);
    }
    const tpen_fichier before = f;
    ASSERT_TRUE(arrange_chart(f));
    expect_well_arranged(before, f);
    EXPECT_EQ(f.table_transitions[1].x, f.table_etapes[0].x);
}

TEST(Arrange, SameChartSameLayout) {
    tpen_fichier a = branching_chart::generate(200, false), b = a;
    ASSERT_TRUE(arrange_chart(a));
    ASSERT_TRUE(arrange_chart(b));
    EXPECT_EQ(written(a), written(b));
    // Arranging an arranged chart keeps it.
    tpen_fichier c = a;
    ASSERT_TRUE(arrange_chart(c));
    EXPECT_EQ(written(c), written(a));
}

TEST(Arrange, OneGestureUndoneWhole) {
    tpen_fichier f = branching_chart::generate(40);
    const std::string before = written(f);
    historique h(f);
    h.debut_geste({});
    ASSERT_TRUE(arrange_chart(f));
    h.fin_geste({});
    EXPECT_EQ(h.nombre_pas(), 1u);
    EXPECT_NE(written(f), before);
    compteurs_edition c;
    ASSERT_TRUE(h.annule(c));
    EXPECT_EQ(written(f), before);
}

TEST(Arrange, EmptyChart) {
    tpen_fichier f;
    EXPECT_TRUE(arrange_chart(f));
    EXPECT_EQ(f.nb_etapes, 0);
}
