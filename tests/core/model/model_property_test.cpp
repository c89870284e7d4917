// Random edit sequences on small charts: after every operation the chart's
// invariants hold, and the indexed re-routing gives exactly the result of the
// straightforward one (every link examined for every transition).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>

#include "model/gt_norm.h"
#include "tests/chart_invariants.h"

namespace {

// The straightforward re-routing: for each transition, every link is examined.
void reference_update_deplacements_liens(tpen_fichier& f) {
    // Upward pass: a transition whose only upstream step is in its column at or above it (step y
    // no greater) has every sub-link of each link ending at that transition re-levelled to (tr.y +
    // s.y) * 10. A step at y 2 over a transition at y 5 gives 70. Every link is scanned for every
    // transition.
    for (int t = 0; t < f.nb_transitions; ++t) {
        const tpen_transition& tr = f.table_transitions[t];
        if (tr.etapes_amont.size() == 1) {
            const tpen_etape& s = f.table_etapes[*tr.etapes_amont.begin()];
            if (s.x == tr.x && s.y <= tr.y)
                for (auto& l : f.table_liens)
                    if (l.trans_aval() == t)
                        for (auto& e : l.liste_liens)
                            e.ligne.update_first_y_and_co((tr.y + s.y) * 10L, e.sens);
        }
        // Mirror case: a single downstream step at or below the transition in its column re-levels
        // the links leaving the transition. Both level passes finish before any sub-link is
        // re-routed.
        if (tr.etapes_aval.size() == 1) {
            const tpen_etape& s = f.table_etapes[*tr.etapes_aval.begin()];
            if (s.x == tr.x && s.y >= tr.y)
                for (auto& l : f.table_liens)
                    if (l.trans_amont() == t)
                        for (auto& e : l.liste_liens)
                            e.ligne.update_first_y_and_co((tr.y + s.y) * 10L, e.sens);
        }
    }
    // Second pass, once all levels are set: each sub-link is re-routed against the full step and
    // transition tables. The last argument is true only for links with at most two sub-links.
    for (auto& l : f.table_liens)
        for (auto& e : l.liste_liens) {
            // The update runs on a copy, which replaces the sub-link only when update_deplacements
            // returns true. A refused update therefore leaves the stored geometry as it was.
            lien_graphique_elem copy = e;
            if (copy.update_deplacements(f.table_etapes, f.nb_etapes, f.table_transitions,
                                         f.nb_transitions, l.nombre_sousliens() <= 2))
                e = copy;
        }
}

// Text form of every link, one line each: C or D from the convergence flag, then each sub-link's
// type, sens, ident and all its coordinates. Equal dumps mean equal link geometry in equal order.
std::string dump_links(const tpen_fichier& f) {
    std::ostringstream o;
    for (const auto& l : f.table_liens) {
        o << (l.convergence ? "C" : "D");
        for (const auto& e : l.liste_liens) {
            o << " [" << e.type_lien << e.sens << ':' << e.ident;
            for (long v : e.ligne.coords) o << ' ' << v;
            o << ']';
        }
        o << '\n';
    }
    return o.str();
}

// A chart of random steps and transitions in a grid of columns by rows
// cells, with `joins` random joins, either way.
tpen_fichier random_joined_chart(std::mt19937& rng, int steps, int transitions, int joins,
                                 int columns, int rows) {
    // Uniform draw in 0..n-1. n must be at least 1, so steps, transitions, columns and rows must
    // be positive for the draws they feed.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    tpen_fichier f;
    // Every step is of type 2 and numbered by its index; positions may coincide.
    for (int k = 0; k < steps; ++k) f.add_fin_etape(tpen_etape(2, k, pick(columns), pick(rows)));
    for (int k = 0; k < transitions; ++k)
        f.add_fin_transition(tpen_transition(pick(columns), pick(rows), k));
    // A coin picks the join's direction, and the same pair may be drawn more than once.
    for (int k = 0; k < joins; ++k) {
        if (pick(2))
            f.add_etape_transition_link(pick(steps), pick(transitions));
        else
            f.add_transition_etape_link(pick(transitions), pick(steps));
    }
    return f;
}

// What is wrong with the chart's invariants; "" when all hold.
std::string violation(const tpen_fichier& f) {
    return chart_invariants::described(chart_invariants::broken(f));
}

// Parameterised by the random seed, so the seed and step in a failure message replay the exact
// sequence.
class ModelPropertyTest : public testing::TestWithParam<unsigned> {};

TEST_P(ModelPropertyTest, RandomEditSequencesKeepInvariants) {
    std::mt19937 rng(GetParam());
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    tpen_fichier f;
    int compared = 0;
    // Stderr is captured for the whole run and the text is dropped at the end, keeping range-check
    // messages out of the test log.
    testing::internal::CaptureStderr();  // out-of-range lines are expected here
    for (int step = 0; step < 400; ++step) {
        // Twelve outcomes. Joins (2-3 and 4-5) come twice as often as the other edits, and 10 and
        // 11 reach the move branch, as 9 does by falling through.
        const int op = pick(12);
        // Counts from before the operation. The move branch still uses them, which holds there
        // because every operation reaching it neither adds nor deletes.
        const int ns = f.nb_etapes, nt = f.nb_transitions;
        std::string what;
        // Indices one beyond the tables now and then, to cover the range checks.
        auto any_step = [&] { return pick(ns + 2) - 1; };
        auto any_transition = [&] { return pick(nt + 2) - 1; };
        switch (op) {
            case 0:
                f.add_fin_etape(tpen_etape(2, static_cast<unsigned long>(step), pick(6), pick(14)));
                what = "add step";
                break;
            case 1:
                f.add_fin_transition(tpen_transition(pick(6), pick(14), step));
                what = "add transition";
                break;
            case 2:
            case 3:
                f.add_etape_transition_link(any_step(), any_transition());
                what = "join step to transition";
                break;
            case 4:
            case 5:
                f.add_transition_etape_link(any_transition(), any_step());
                what = "join transition to step";
                break;
            case 6:
                if (pick(2))
                    f.sup_etape_transition_link(any_step(), any_transition());
                else
                    f.sup_transition_etape_link(any_transition(), any_step());
                what = "remove connection";
                break;
            case 7:
                // The link index may equal nb_liens, one past the table, and the second argument
                // is drawn from 0 to 4.
                f.sup_lien(pick(f.nb_liens + 1), pick(5));
                what = "sup_lien";
                break;
            case 8:
                // One delete in three removes a step; the rest remove a transition.
                if (pick(3) == 0) {
                    f.sup_etape(any_step());
                    what = "delete step";
                } else {
                    f.sup_transition(any_transition());
                    what = "delete transition";
                }
                break;
            case 9:
                // Edits a random link directly before the move. The edit either sets its level
                // through update_deplacements or moves one sub-link (1-based index) to points on
                // multiples of 20, with y offset by 5. The following re-routing thus starts from
                // hand-altered geometry.
                if (f.nb_liens > 0) {
                    lien_graphique& l = f.table_liens[pick(f.nb_liens)];
                    if (pick(2))
                        l.update_deplacements(0, 20L * pick(14));
                    else
                        l.update_deplacements_souslien(pick(l.nombre_sousliens()) + 1, pick(5) + 1,
                                                       20L * pick(6), 20L * pick(14) + 5);
                }
                // Falls into the move, so each direct link edit is followed by a re-routing
                // comparison.
                [[fallthrough]];
            default: {
                // A step moves when there is one and the coin says so; otherwise a transition
                // moves, if any exists. When neither applies, nothing moves, yet both re-routings
                // are still compared.
                if (ns > 0 && pick(2)) {
                    tpen_etape& e = f.table_etapes[pick(ns)];
                    e.x = pick(6);
                    e.y = pick(14);
                } else if (nt > 0) {
                    tpen_transition& t = f.table_transitions[pick(nt)];
                    t.x = pick(6);
                    t.y = pick(14);
                }
                // The reference works on a full copy taken after the move, so both re-routings
                // start from the same chart.
                tpen_fichier ref = f;
                reference_update_deplacements_liens(ref);
                f.update_deplacements_liens();
                ASSERT_EQ(dump_links(f), dump_links(ref)) << "seed " << GetParam() << " step " << step;
                ++compared;
                what = "move";
            }
        }
        // Geometry holds after moves and after the editing operations.
        const std::string v = violation(f);
        // Checked after every operation, including ones given out-of-range indices. The link dump
        // is attached for diagnosis.
        ASSERT_EQ(v, "") << "seed " << GetParam() << " step " << step << " after " << what << "\n"
                         << dump_links(f);
    }
    testing::internal::GetCapturedStderr();
    // Fails a seed whose sequence never reached the comparison, or one that ended with an empty
    // chart.
    EXPECT_GT(compared, 0);
    EXPECT_GT(f.nb_etapes + f.nb_transitions, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelPropertyTest,
                         testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u, 233u));

// Charts as a file may hold them: links carry, before their own
// transition's sub-link, stray sub-links naming other transitions. Deleting
// the transitions one by one never leaves a connection without its sub-link.
TEST(ModelPropertyTest, StraySubLinksNeverTakeAnotherTransitionsLinkAlong) {
    using namespace chart_invariants;
    // Only counts, mirrored references and one sub-link per connection are checked, as a bit mask
    // over broken(f). Failures of the other invariants are masked out, since stray sub-links may
    // break them.
    const unsigned kept = counts | mirrored_references | one_sublink_per_connection;
    for (unsigned seed : {3u, 31u, 314u, 3141u}) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        tpen_fichier f = random_joined_chart(rng, 12, 8, 30, 6, 20);
        // Six times, a random link gets a copy of its first sub-link inserted at the front under
        // another ident.
        for (int k = 0; k < 6; ++k) {
            lien_graphique& l = f.table_liens[pick(f.nb_liens)];
            const lien_graphique_elem own = l.liste_liens.front();
            lien_graphique_elem stray = own;
            // A shift of 1 to 7 modulo 8 never gives the own ident and stays within the transition
            // indices 0..7. For example, ident 6 with pick 3 gives (6 + 1 + 3) % 8 = 2.
            stray.ident = (own.ident + 1 + pick(7)) % 8;
            l.liste_liens.insert(l.liste_liens.begin(), stray);
        }
        ASSERT_EQ(described(broken(f) & kept), "") << "seed " << seed;
        // Deletes a random remaining transition until none is left, checking the masked invariants
        // after each deletion.
        while (f.nb_transitions > 0) {
            f.sup_transition(pick(f.nb_transitions));
            ASSERT_EQ(described(broken(f) & kept), "") << "seed " << seed << "\n" << dump_links(f);
        }
        // With every transition gone, no link may remain, strays included.
        EXPECT_EQ(f.nb_liens, 0) << "seed " << seed;
    }
}

// The same comparison on larger random charts with many simultaneous links.
TEST(ModelPropertyTest, IndexedReroutingMatchesReferenceOnDenseCharts) {
    for (unsigned seed : {7u, 77u, 777u}) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        // 60 steps, 40 transitions and 150 joins on an 8 by 30 grid; the indices 60 and 40 below
        // match these sizes.
        tpen_fichier f = random_joined_chart(rng, 60, 40, 150, 8, 30);
        for (int round = 0; round < 30; ++round) {
            // Five moves per round. A step moves on both axes, while a transition moves only
            // vertically and keeps its column.
            for (int m = 0; m < 5; ++m) {
                tpen_etape& e = f.table_etapes[pick(60)];
                e.x = pick(8);
                e.y = pick(30);
                tpen_transition& t = f.table_transitions[pick(40)];
                t.y = pick(30);
            }
            // Both re-routings are compared, then the invariants checked, once per round after the
            // five moves.
            tpen_fichier ref = f;
            reference_update_deplacements_liens(ref);
            f.update_deplacements_liens();
            ASSERT_EQ(dump_links(f), dump_links(ref)) << "seed " << seed << " round " << round;
            ASSERT_EQ(violation(f), "") << "seed " << seed << " round " << round;
        }
    }
}

}  // namespace
