// Structural editing: appending, joining, removing connections and links,
// deleting steps and transitions with renumbering, renumbering action outputs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/gt_norm.h"
#include "tests/chart_invariants.h"
#include "tests/test_support.h"

using namespace kvq_test;

namespace {

using Ids = std::set<int>;

// Every edit leaves the chart's tables consistent.
void expect_consistent(const tpen_fichier& f) {
    // broken() returns a set of flags, which is why the append test can mask it with counts.
    // described() turns those flags into text, so an inconsistent chart fails with the names of
    // the broken rules.
    EXPECT_EQ(chart_invariants::described(chart_invariants::broken(f)), "");
}

// Steps at (3, 2 + 6k) numbered 10 + k, transitions at (3, 5 + 6k) numbered 20 + k.
tpen_fichier column_chart(int steps, int transitions) {
    // Steps get numbers 10 + k and y 2 + 6k, and transitions get 20 + k and y 5 + 6k, so each
    // transition sits between two consecutive steps. For example, column_chart(3, 2) gives steps
    // at y 2, 8 and 14 and transitions at y 5 and 11. The chart starts with no links.
    tpen_fichier f;
    for (int k = 0; k < steps; ++k) f.add_fin_etape(tpen_etape(2, 10 + k, 3, 2 + 6 * k));
    for (int k = 0; k < transitions; ++k) f.add_fin_transition(tpen_transition(3, 5 + 6 * k, 20 + k));
    return f;
}

// add_fin_etape stores a copy and hands back a reference into table_etapes. It sets nom_etape from
// the step's number and raises the counters. It accepts a repeated number.
TEST(EditingTest, AppendReturnsCopyAtNextIndex) {
    tpen_fichier f;
    tpen_etape e(1, 7, 4, 5);
    e.transitions_aval = {3};  // stored as given
    tpen_etape& got = f.add_fin_etape(e);
    // The reference names the stored element at index 0, not the local e, so edits through it
    // change the chart.
    EXPECT_EQ(&got, &f.table_etapes[0]);
    EXPECT_EQ(got.nom_etape, "7");
    EXPECT_EQ(got.transitions_aval, Ids{3});
    f.add_fin_etape(tpen_etape(2, 7, 1, 1));  // same number accepted
    tpen_transition& t = f.add_fin_transition(tpen_transition(2, 3, 9));
    EXPECT_EQ(t.num_grafcet, 9);
    EXPECT_EQ(f.nb_etapes, 2);
    EXPECT_EQ(f.nb_transitions, 1);
    // The step's reference to a transition is stored as given: counts only.
    EXPECT_EQ(chart_invariants::broken(f) & chart_invariants::counts, 0u);
}

// Joining step 0 to transition 0 builds a convergence, and joining transition 0 to step 1 builds a
// divergence. Each has two sub-links: one for the transition and one for the step.
TEST(EditingTest, JoiningBothWaysBuildsTwoLinks) {
    tpen_fichier f = column_chart(2, 1);
    f.table_etapes[1].y = 8;
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(0, 1);
    ASSERT_EQ(f.nb_liens, 2);
    const lien_graphique& c = f.table_liens[0];
    const lien_graphique& d = f.table_liens[1];
    EXPECT_EQ(c.convergence, code_jonction::convergence);
    EXPECT_EQ(c.trans_aval(), 0);
    EXPECT_EQ(c.nombre_sousliens(), 2);
    EXPECT_EQ(d.convergence, code_jonction::divergence);
    EXPECT_EQ(d.trans_amont(), 0);
    EXPECT_EQ(d.nombre_sousliens(), 2);
    // The step's sub-link is a vertical segment (equal x) running from the transition at the
    // smaller y down to step 1 at the larger y.
    EXPECT_EQ(d.liens_elem(2).ligne.coords, (std::vector<long>{60, 110, 60, 160}));
    // The links are mirrored in the cross-reference sets on both ends: the transition's
    // etapes_amont and etapes_aval, and the steps' transitions_aval and transitions_amont.
    EXPECT_EQ(f.table_transitions[0].etapes_amont, Ids{0});
    EXPECT_EQ(f.table_transitions[0].etapes_aval, Ids{1});
    EXPECT_EQ(f.table_etapes[0].transitions_aval, Ids{0});
    EXPECT_EQ(f.table_etapes[1].transitions_amont, Ids{0});
    expect_consistent(f);

    // A second step above the same transition joins the existing convergence.
    f.add_fin_etape(tpen_etape(2, 30, 6, 2));
    // A second step above transition 0 adds a sub-link to the existing convergence instead of a
    // new link, so the link count stays 2 and the sub-link count rises to 3.
    f.add_etape_transition_link(2, 0);
    ASSERT_EQ(f.nb_liens, 2);
    EXPECT_EQ(f.table_liens[0].nombre_sousliens(), 3);
    EXPECT_EQ(f.table_liens[0].etapes_amont(), (Ids{0, 2}));
}

// Joining the same pair again adds neither a link nor a sub-link and leaves the drawn geometry as
// it was.
TEST(EditingTest, JoiningAnAlreadyJoinedPairChangesNothing) {
    tpen_fichier f = column_chart(2, 1);
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(0, 1);
    const auto links = f.table_liens;
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(0, 1);
    ASSERT_EQ(f.nb_liens, 2);
    EXPECT_EQ(f.table_liens[0].nombre_sousliens(), 2);
    EXPECT_EQ(f.table_liens[1].nombre_sousliens(), 2);
    EXPECT_EQ(f.table_liens[0].liens_elem(2).ligne.coords, links[0].liens_elem(2).ligne.coords);
}

// The joins use a step index of 2 when there are two steps, -1, a transition index of 1 when there
// is one transition, and a step index of 5. The add_* joins drop out-of-range indices without
// writing to stderr, unlike the sup_* edits below.
TEST(EditingTest, JoiningOutOfRangeDoesNothingSilently) {
    tpen_fichier f = column_chart(2, 1);
    const std::string err = stderr_of([&] {
        f.add_etape_transition_link(2, 0);
        f.add_etape_transition_link(-1, 0);
        f.add_transition_etape_link(1, 0);
        f.add_transition_etape_link(0, 5);
    });
    EXPECT_EQ(err, "");
    EXPECT_EQ(f.nb_liens, 0);
    EXPECT_TRUE(f.table_transitions[0].etapes_amont.empty());
    EXPECT_TRUE(f.table_transitions[0].etapes_aval.empty());
}

// Each sup_* edit with a bad index writes its own fixed error line. The two connection removers
// share one text. sup_lien with a bad link or sub-link number writes nothing. In every case the
// chart is left exactly as it was.
TEST(EditingTest, OutOfRangeMessagesLeaveChartUnchanged) {
    struct Case {
        const char* name;
        std::function<void(tpen_fichier&)> op;
        std::string line;
    };
    const std::string link_line = "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE\n";
    const Case cases[] = {
        {"sup_etape(5)", [](tpen_fichier& f) { f.sup_etape(5); },
         "ERROR in tpen_fichier::sup_etape: out of range\n"},
        {"sup_etape(-1)", [](tpen_fichier& f) { f.sup_etape(-1); },
         "ERROR in tpen_fichier::sup_etape: out of range\n"},
        {"sup_transition(2)", [](tpen_fichier& f) { f.sup_transition(2); },
         "ERROR in tpen_fichier::sup_transition: out of range\n"},
        {"sup_etape_transition_link", [](tpen_fichier& f) { f.sup_etape_transition_link(0, 2); },
         link_line},
        {"sup_transition_etape_link", [](tpen_fichier& f) { f.sup_transition_etape_link(0, 7); },
         link_line},
        {"sup_lien bad link", [](tpen_fichier& f) { f.sup_lien(3, 0); }, ""},
        {"sup_lien bad sub-link", [](tpen_fichier& f) { f.sup_lien(0, 4); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Five steps and two transitions make 5 and 2 the first indices past the end.
        tpen_fichier f = column_chart(5, 2);
        f.add_etape_transition_link(0, 0);
        f.add_transition_etape_link(0, 1);
        // This copy is the reference that the counts and per-link sub-link numbers are compared
        // against after the edit.
        const tpen_fichier before = f;
        EXPECT_EQ(stderr_of([&] { c.op(f); }), c.line);
        EXPECT_EQ(f.nb_etapes, before.nb_etapes);
        EXPECT_EQ(f.nb_transitions, before.nb_transitions);
        ASSERT_EQ(f.nb_liens, before.nb_liens);
        for (int k = 0; k < f.nb_liens; ++k)
            EXPECT_EQ(f.table_liens[k].nombre_sousliens(), before.table_liens[k].nombre_sousliens());
        EXPECT_EQ(f.table_transitions[0].etapes_amont, Ids{0});
        EXPECT_EQ(f.table_transitions[0].etapes_aval, Ids{1});
        expect_consistent(f);
    }
}

// Deleting step 0 removes its convergence, which then has nothing left to join, and keeps the
// divergence. Step 1 moves to index 0 and keeps its name "11". Every reference to it (the
// divergence's step sub-link and the transition's etapes_aval) is renumbered from 1 to 0.
TEST(EditingTest, DeletingAStepRenumbersEverything) {
    tpen_fichier f = column_chart(2, 1);
    f.table_etapes[1].y = 8;
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(0, 1);
    f.sup_etape(0);
    ASSERT_EQ(f.nb_etapes, 1);
    EXPECT_EQ(f.table_etapes[0].nom_etape, "11");
    ASSERT_EQ(f.nb_liens, 1);
    const lien_graphique& d = f.table_liens[0];
    EXPECT_EQ(d.convergence, code_jonction::divergence);
    // Sub-link 2 is the step's branch. Its ident follows the step from index 1 to index 0.
    EXPECT_EQ(d.liens_elem(2).ident, 0);
    EXPECT_EQ(d.liens_elem(1).ident, 0);  // the transition keeps its index
    EXPECT_TRUE(f.table_transitions[0].etapes_amont.empty());
    EXPECT_EQ(f.table_transitions[0].etapes_aval, Ids{0});
    EXPECT_EQ(f.table_etapes[0].transitions_amont, Ids{0});
    expect_consistent(f);
}

// Step 1 has no connections, so deleting it only shifts steps 2 and 3 down to 1 and 2. Link 0
// (step 3 into transition 1) now names step 2, and link 1 (transition 0 to step 2) now names step
// 1. Link 2 (step 0) is unchanged.
TEST(EditingTest, DeletingAnUnconnectedStepOnlyShifts) {
    tpen_fichier f = column_chart(4, 2);
    f.add_etape_transition_link(3, 1);
    f.add_transition_etape_link(0, 2);
    f.add_etape_transition_link(0, 0);
    f.sup_etape(1);
    ASSERT_EQ(f.nb_etapes, 3);
    EXPECT_EQ(f.table_etapes[1].nom_etape, "12");
    EXPECT_EQ(f.table_transitions[1].etapes_amont, Ids{2});
    EXPECT_EQ(f.table_transitions[0].etapes_aval, Ids{1});
    EXPECT_EQ(f.table_transitions[0].etapes_amont, Ids{0});
    EXPECT_EQ(f.table_liens[0].etapes_amont(), Ids{2});
    EXPECT_EQ(f.table_liens[1].etapes_aval(), Ids{1});
    EXPECT_EQ(f.table_liens[2].etapes_amont(), Ids{0});
    expect_consistent(f);
}

// The links built here are: a convergence of step 0 into transition 0, a divergence of transition
// 1 to step 1, a convergence of step 1 into transition 2, and a divergence of transition 2 to
// steps 2 and 0. Deleting transition 1 drops its divergence, and transition 2 (number 22) becomes
// index 1. That leaves three links, and step 1 loses its only upstream transition.
TEST(EditingTest, DeletingATransitionRenumbersEverything) {
    tpen_fichier f = column_chart(3, 3);
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(1, 1);
    f.add_etape_transition_link(1, 2);
    f.add_transition_etape_link(2, 2);
    f.add_transition_etape_link(2, 0);
    f.sup_transition(1);
    ASSERT_EQ(f.nb_transitions, 2);
    EXPECT_EQ(f.table_transitions[1].num_grafcet, 22);
    ASSERT_EQ(f.nb_liens, 3);
    EXPECT_EQ(f.table_liens[0].trans_aval(), 0);
    EXPECT_EQ(f.table_liens[1].trans_aval(), 1);
    EXPECT_EQ(f.table_liens[1].etapes_amont(), Ids{1});
    EXPECT_EQ(f.table_liens[2].trans_amont(), 1);
    EXPECT_EQ(f.table_liens[2].etapes_aval(), (Ids{0, 2}));
    EXPECT_TRUE(f.table_etapes[1].transitions_amont.empty());
    EXPECT_EQ(f.table_etapes[1].transitions_aval, Ids{1});
    EXPECT_EQ(f.table_etapes[0].transitions_amont, Ids{1});
    EXPECT_EQ(f.table_etapes[0].transitions_aval, Ids{0});
    expect_consistent(f);
}

// A click on the junction bar of a link removes the whole link and the
// connections it drew, and leaves the link on the transition's other side.
TEST(EditingTest, SupLienJunctionBarRemovesTheWholeLink) {
    // The same scenario runs once with the tested link as a convergence and once as a divergence.
    for (const bool convergence : {true, false}) {
        SCOPED_TRACE(convergence ? "convergence" : "divergence");
        // Steps 0 and 1 join transition 0 on the tested side, step 2 on the other.
        tpen_fichier f = column_chart(3, 1);
        const auto join = [&](int step, bool as_convergence) {
            if (as_convergence) f.add_etape_transition_link(step, 0);
            else f.add_transition_etape_link(0, step);
        };
        // Step 2 is joined first on the other side, so that link takes index 0 and the tested link
        // index 1.
        join(2, !convergence);
        join(0, convergence);
        join(1, convergence);
        ASSERT_EQ(f.nb_liens, 2);
        // Sub-link number 0 is the junction bar. Clicking it removes the whole link and both
        // connections it drew.
        f.sup_lien(1, 0);
        ASSERT_EQ(f.nb_liens, 1);
        EXPECT_EQ(f.table_liens[0].convergence, convergence ? code_jonction::divergence : code_jonction::convergence);
        const tpen_transition& t = f.table_transitions[0];
        EXPECT_TRUE((convergence ? t.etapes_amont : t.etapes_aval).empty());
        EXPECT_EQ(convergence ? t.etapes_aval : t.etapes_amont, Ids{2});
        for (int step : {0, 1}) {
            const tpen_etape& e = f.table_etapes[step];
            EXPECT_TRUE((convergence ? e.transitions_aval : e.transitions_amont).empty()) << step;
        }
        EXPECT_EQ(f.nb_etapes, 3);
        EXPECT_EQ(f.nb_transitions, 1);
        expect_consistent(f);
    }
}

// The divergence holds the transition's sub-link at 1 and the branches of steps 1 and 2 at 2 and
// 3.
TEST(EditingTest, SupLienOneSubLink) {
    tpen_fichier f = column_chart(3, 1);
    f.add_transition_etape_link(0, 1);
    f.add_transition_etape_link(0, 2);
    f.sup_lien(0, 3);  // the sub-link of step 2
    ASSERT_EQ(f.nb_liens, 1);
    EXPECT_EQ(f.table_liens[0].etapes_aval(), Ids{1});
    EXPECT_EQ(f.table_transitions[0].etapes_aval, Ids{1});
    // Removing the last branch leaves only the transition's sub-link, so the whole link goes and
    // step 1 loses its cross-reference.
    f.sup_lien(0, 2);
    EXPECT_EQ(f.nb_liens, 0);
    EXPECT_TRUE(f.table_etapes[1].transitions_amont.empty());
}

// Sub-link 1 of link 0 is the transition's own sub-link. Clicking it removes the whole convergence
// of transition 1 and its three connections. The divergence of transition 1 and the convergence of
// transition 0 are left alone and move down to indices 0 and 1.
TEST(EditingTest, SupLienOnTheTransitionSubLinkRemovesOnlyThatLink) {
    // Convergence of transition 1 with steps 0, 1 and 2; step 1 also follows
    // transition 1, and step 1 leads into transition 0.
    tpen_fichier f = column_chart(3, 2);
    f.add_etape_transition_link(0, 1);
    f.add_etape_transition_link(1, 1);
    f.add_etape_transition_link(2, 1);
    f.add_transition_etape_link(1, 1);
    f.add_etape_transition_link(1, 0);
    f.sup_lien(0, 1);
    ASSERT_EQ(f.nb_liens, 2);
    EXPECT_EQ(f.table_liens[0].trans_amont(), 1);
    EXPECT_EQ(f.table_liens[0].etapes_aval(), Ids{1});
    EXPECT_EQ(f.table_liens[1].trans_aval(), 0);
    EXPECT_TRUE(f.table_transitions[1].etapes_amont.empty());
    EXPECT_EQ(f.table_transitions[1].etapes_aval, Ids{1});
    EXPECT_EQ(f.table_transitions[0].etapes_amont, Ids{1});
    EXPECT_EQ(f.table_etapes[1].transitions_aval, Ids{0});
    expect_consistent(f);
}

TEST(EditingTest, SubLinksWithoutCrossReferencesGoWithTheirElement) {
    // As a file may hold: links drawn with no matching cross-references.
    tpen_fichier f = column_chart(3, 2);
    // These links are pushed directly, so no cross-reference set records their connections.
    // nb_liens must be set by hand because push_back does not touch it.
    lien_graphique c;
    c.add_etape_transition_sublink(1, 3, 8, 1, 3, 11);
    f.table_liens.push_back(c);
    lien_graphique d;
    d.add_transition_etape_sublink(0, 3, 5, 2, 3, 14);
    f.table_liens.push_back(d);
    f.nb_liens = 2;
    // Deleting step 1 takes its sub-link with it, and the convergence then goes entirely. The
    // divergence's step is renumbered rather than left pointing at the wrong step.
    f.sup_etape(1);  // the convergence must not come to name step 2 (now 1)
    ASSERT_EQ(f.nb_liens, 1);
    EXPECT_EQ(f.table_liens[0].etapes_aval(), Ids{1});
    f.sup_transition(0);  // nor the divergence transition 1 (now 0)
    EXPECT_EQ(f.nb_liens, 0);
    expect_consistent(f);
}

// The sub-link and cross-references name step 9 when there are only two steps, and a
// cross-reference names transition 7 when there is only one. Edits must skip these indices rather
// than index the tables with them.
TEST(EditingTest, IndicesNamingNoElementAreNeverFollowed) {
    // As a file may hold: a sub-link and cross-references naming step 9 of 2.
    tpen_fichier f = column_chart(2, 1);
    f.add_etape_transition_link(0, 0);
    f.table_liens[0].liste_liens.push_back(lien_graphique_elem(0, 3, 9, tpe_graphique({1, 2, 3, 4})));
    f.table_transitions[0].etapes_aval.insert(9);
    f.table_etapes[1].transitions_amont.insert(7);
    // A click on the dangling sub-link removes it, without an error line.
    EXPECT_EQ(stderr_of([&] { f.sup_lien(0, 3); }), "");
    // Only the dangling branch went. The transition's sub-link and step 0's sub-link remain.
    EXPECT_EQ(f.table_liens[0].nombre_sousliens(), 2);
    // After both deletions no link or transition is left, and the stray index 7 went with step 1.
    f.sup_etape(1);
    f.sup_transition(0);
    EXPECT_EQ(f.nb_liens, 0);
    EXPECT_EQ(f.nb_transitions, 0);
    EXPECT_TRUE(f.table_etapes[0].transitions_aval.empty());
    expect_consistent(f);
}

// Only the convergence of transition 0 may change. The other three links must come out identical
// apart from their position.
TEST(EditingTest, RemovingAConnectionLeavesOtherLinksAlone) {
    // Beside the convergence of transition 0: the convergence of transition 1,
    // a divergence of transition 0, and a convergence read from a file
    // without its transition sub-link.
    tpen_fichier f = column_chart(3, 2);
    f.add_etape_transition_link(0, 0);
    f.add_etape_transition_link(1, 0);
    f.add_etape_transition_link(1, 1);
    f.add_transition_etape_link(0, 2);
    // This link is built by hand and has no transition sub-link. Removing connections of
    // transition 0 must not match it.
    f.table_liens.push_back(
        lien_graphique(1, {lien_graphique_elem(0, 3, 2, tpe_graphique({60, 250, 60, 280}))}));
    f.nb_liens = 4;
    // Serialises the junction code and every sub-link's type, ident and coordinates, so any change
    // to a surviving link shows up as a text difference.
    const auto text = [](const lien_graphique& l) {
        std::string t = std::to_string(l.convergence);
        for (const lien_graphique_elem& e : l.liste_liens) {
            t += " [" + std::to_string(e.type_lien) + ":" + std::to_string(e.ident);
            for (long v : e.ligne.coords) t += " " + std::to_string(v);
            t += "]";
        }
        return t;
    };
    std::vector<std::string> others;
    // The snapshot covers links 1 to 3. Once link 0 goes they should sit unchanged at 0 to 2.
    for (int k = 1; k < 4; ++k) others.push_back(text(f.table_liens[k]));
    f.sup_etape_transition_link(0, 0);
    f.sup_etape_transition_link(1, 0);  // the last step: the convergence of 0 goes
    ASSERT_EQ(f.nb_liens, 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(text(f.table_liens[k]), others[k]) << k;
    EXPECT_EQ(f.table_transitions[1].etapes_amont, Ids{1});
    EXPECT_EQ(f.table_transitions[0].etapes_aval, Ids{2});
}

// The stray sub-link names transition 0 but comes before the link's own transition sub-link, so
// trans_aval still reports 1.
TEST(EditingTest, DeletingATransitionLeavesAnotherTransitionsLink) {
    // As a file may hold: the convergence of transition 1 carries a stray
    // sub-link naming transition 0 (before its own, so the link stays 1's).
    tpen_fichier f = column_chart(2, 2);
    f.add_etape_transition_link(1, 1);
    f.add_transition_etape_link(0, 0);
    lien_graphique& c = f.table_liens[0];
    c.liste_liens.insert(c.liste_liens.begin(),
                         lien_graphique_elem(1, 2, 0, tpe_graphique({60, 210, 60, 100})));
    ASSERT_EQ(c.trans_aval(), 1);
    // Deleting transition 0 drops the stray sub-link and renumbers the link's own transition from
    // 1 to 0. The link survives with its step.
    f.sup_transition(0);
    ASSERT_EQ(f.nb_liens, 1);
    const lien_graphique& kept = f.table_liens[0];
    EXPECT_EQ(kept.trans_aval(), 0);
    EXPECT_EQ(kept.nombre_sousliens(), 2);  // without the stray sub-link
    EXPECT_EQ(kept.etapes_amont(), Ids{1});
    EXPECT_EQ(f.table_transitions[0].etapes_amont, Ids{1});
    expect_consistent(f);  // every connection still has its sub-link
}

TEST(EditingTest, LinksReadWithoutTheirElementsGoWithAClick) {
    // Sub-links as a file may hold them: step 9 and transition 7 do not exist.
    const lien_graphique_elem s0(0, 3, 0, tpe_graphique({60, 90, 60, 40}));
    const lien_graphique_elem s9(0, 3, 9, tpe_graphique({120, 90, 120, 40}));
    const lien_graphique_elem t0(1, 2, 0, tpe_graphique({60, 90, 60, 100}));
    const lien_graphique_elem t7(1, 2, 7, tpe_graphique({60, 90, 60, 100}));
    const struct {
        const char* name;
        std::vector<lien_graphique_elem> sublinks;
        std::vector<int> clicks;  // sub-link numbers, 0 for the junction bar
    } cases[] = {
        {"no transition sub-link: the bar", {s0, s9}, {0}},
        {"no transition sub-link: one branch, then the other", {s0, s9}, {1, 1}},
        {"a transition sub-link and no step", {t0}, {1}},
        {"naming no transition: the bar", {t7, s0}, {0}},
        {"naming no transition: the branch", {t7, s0}, {2}},
        {"a branch naming no step, then the bar", {t0, s0, s9}, {3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tpen_fichier f = column_chart(2, 1);
        f.add_transition_etape_link(0, 1);
        // The hand-built link goes in at index 1, after a well-formed divergence at index 0 that
        // every case must leave intact.
        f.table_liens.push_back(lien_graphique(1, c.sublinks));
        f.nb_liens = 2;
        // The check before each click makes sure the broken link is still there until the last
        // click. For example, with {t0, s0, s9} and clicks {3, 0}, the click on 3 removes only the
        // s9 branch and the bar then removes the rest.
        for (int click : c.clicks) {
            ASSERT_EQ(f.nb_liens, 2);
            EXPECT_EQ(stderr_of([&] { f.sup_lien(1, click); }), "");
        }
        ASSERT_EQ(f.nb_liens, 1);
        EXPECT_EQ(f.table_liens[0].trans_amont(), 0);
        EXPECT_EQ(f.table_liens[0].etapes_aval(), Ids{1});
        expect_consistent(f);
    }
}

// remplace_outputs remaps every action's ident_output to the index of an output with the same type
// and name in the new table, taking the first match. Actions whose output is not in the new table
// are dropped. For example, a, b, c becoming c, a turns idents 0, 1, 2, 0 into 1, (dropped), 0, 1.
TEST(EditingTest, ReplacingOutputsRenumbersEveryStepsActions) {
    using signals = std::vector<gt_declaration_variables>;
    const gt_declaration_variables a("bool", "a"), b("bool", "b"), c("event", "c"),
        a_event("event", "a");
    const struct {
        const char* what;
        signals before, after;
        std::vector<int> idents, kept;  // actions' outputs before; what is left after
        bool own = false;  // the chart's own table is given back
    } cases[] = {
        {"a, b, c become c, a", {a, b, c}, {c, a}, {0, 1, 2, 0}, {1, 0, 1}},
        {"an output declared again with the other type", {a, b}, {b, a_event}, {0, 1}, {0}},
        {"the first equal output takes it", {a}, {b, a, a}, {0}, {1}},
        {"every output removed", {a, b}, {}, {0, 1}, {}},
        {"a chart without outputs keeps its actions", {}, {a, b}, {1, 0}, {1, 0}},
        {"no output (-1) stays, beyond the old table goes", {a, b}, {b, a}, {-1, 0, 7, -1}, {-1, 1, -1}},
        {"unchanged outputs keep every action", {a, b}, {a, b}, {-1, 1, 0}, {-1, 1, 0}},
        {"the chart's own table given back", {a, b}, {a, b}, {1, 0}, {1, 0}, true},
        {"an index below -1 goes", {a}, {a}, {-2, 0}, {0}},
    };
    for (const auto& k : cases) {
        tpen_fichier f;
        f.table_outputs = k.before;
        // The case "a chart without outputs keeps its actions" shows that when the old table is
        // empty, the idents are kept as they stand.
        f.nb_outputs = static_cast<int>(k.before.size());
        // Two steps with the same actions: both are renumbered.
        std::vector<tpen_action> actions;
        // Each action gets qualifier i + 1 and condition "c" + i, so the check below can tell
        // whether the kept actions moved whole.
        for (std::size_t i = 0; i < k.idents.size(); ++i)
            actions.push_back(tpen_action(k.idents[i], static_cast<int>(i) + 1, "c" + std::to_string(i)));
        f.add_fin_etape(tpen_etape(2, 1, 0, 0, actions));
        f.add_fin_etape(tpen_etape(2, 2, 0, 3, actions));
        // In the own case the chart's own table is passed in, so the call must still work when its
        // argument is the table it replaces.
        f.remplace_outputs(k.own ? f.table_outputs : k.after);
        EXPECT_EQ(f.table_outputs, k.after) << k.what;
        EXPECT_EQ(f.nb_outputs, static_cast<int>(k.after.size())) << k.what;
        for (const tpen_etape& e : f.table_etapes) {
            std::vector<int> kept;
            for (const tpen_action& act : e.actions) {
                kept.push_back(act.ident_output);
                // Qualifier and condition travel with the action.
                EXPECT_EQ(act.condition, "c" + std::to_string(act.qualificatif - 1)) << k.what;
            }
            EXPECT_EQ(kept, k.kept) << k.what;
        }
    }
}

}  // namespace
