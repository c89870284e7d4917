// The spatial index answers what reading every element would answer, after
// every kind of change of the chart, and every element the pointer hits is
// among those it gives near the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "history/historique.h"
#include "layout/arrange.h"
#include "selection/collage.h"
#include "selection/edition_groupe.h"
#include "selection/fragment.h"
#include "spatial/index_spatial.h"
#include "spatial/liens_a_suivre.h"
#include "spatial/requetes_vue.h"
#include "tests/selection_charts.h"
#include "view/hit_boxes.h"

namespace {

using namespace selection_test;

// The three tables the index covers; each comparison walks them in this order.
const table_graphe tables[] = {table_graphe::etapes, table_graphe::transitions,
                               table_graphe::liens};

// Element count of one table, so the loops below index steps, transitions or links by the same
// positions the index returns.
std::size_t taille(const tpen_fichier& f, table_graphe t) {
    return t == table_graphe::etapes        ? f.table_etapes.size()
           : t == table_graphe::transitions ? f.table_transitions.size()
                                            : f.table_liens.size();
}

// The extent of element i, computed from the chart itself; every answer of the index is measured
// against it.
boite_liens boite(const tpen_fichier& f, table_graphe t, int i) {
    return t == table_graphe::etapes        ? etendue_etape(f, i)
           : t == table_graphe::transitions ? etendue_transition(f, i)
                                            : etendue_lien(f, i);
}

// What reading every element gives.
std::vector<int> brut_dans(const tpen_fichier& f, table_graphe t, const boite_liens& q) {
    // Indices are pushed in ascending order, and the index's answer is compared to this vector
    // unsorted, so dans must also return them ascending; the pointer test's binary_search relies
    // on the same order.
    std::vector<int> r;
    for (std::size_t i = 0; i < taille(f, t); ++i)
        if (boite(f, t, static_cast<int>(i)).coupe(q)) r.push_back(static_cast<int>(i));
    return r;
}

std::vector<int> brut_liens_de(const tpen_fichier& f, table_graphe t, int i) {
    // Any table other than transitions is treated as steps; only those two are ever passed in.
    const int type = t == table_graphe::transitions ? code_element::transition : code_element::etape;
    std::vector<int> r;
    // A link k counts when one of its pieces names i with the same kind, transition or not,
    // because steps and transitions are numbered separately and can share an ident.
    for (std::size_t k = 0; k < f.table_liens.size(); ++k)
        for (const lien_graphique_elem& e : f.table_liens[k].liste_liens)
            if (e.ident == i && (e.type_lien == code_element::transition) ==
                                    (type == code_element::transition)) {
                r.push_back(static_cast<int>(k));
                // Stop at the first matching piece, so a link with several pieces on i is listed
                // once and the result stays ascending without duplicates.
                break;
            }
    return r;
}

// liens_de is sorted before comparison: its order is free, but its content must match exactly.
std::vector<int> trie(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Every cell over the chart's extent, a band of cells and the whole plane:
// the index gives exactly what reading every element gives.
void compare_au_brut(const tpen_fichier& f, const index_spatial& index, const std::string& cas) {
    index.prepare();  // the index answers, not the reading of a new one
    // The extent starts at the origin, so the origin is always inside the scanned area, even for
    // an empty chart.
    long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (table_graphe t : tables)
        for (std::size_t i = 0; i < taille(f, t); ++i) {
            const boite_liens b = boite(f, t, static_cast<int>(i));
            x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
            x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
        }
    for (table_graphe t : tables) {
        // One extra cell on each side catches extents that reach just past the outermost elements.
        // Division truncates toward zero, so for x0 = -25 the first cell is -1 - 1 = -2.
        for (long long y = y0 / 20 - 1; y <= y1 / 20 + 1; ++y)
            for (long long x = x0 / 20 - 1; x <= x1 / 20 + 1; ++x) {
                // Each cell is centred on a multiple of 20; cell 1 spans 10 to 29 and cell 2
                // starts at 30, so neighbouring cells meet with no gap for integer coordinates.
                const boite_liens q{20 * x - 10, 20 * y - 10, 20 * x + 9, 20 * y + 9};
                ASSERT_EQ(index.dans(t, q), brut_dans(f, t, q))
                    << cas << ": table " << static_cast<int>(t) << " cell " << x << ',' << y;
            }
        // The band spans the whole width between heights 40 and 200; tout spans plus and minus
        // 2^40, so every element of a test chart lies inside it.
        const boite_liens bande{x0, 40, x1, 200}, tout{-(1LL << 40), -(1LL << 40), 1LL << 40, 1LL << 40};
        EXPECT_EQ(index.dans(t, bande), brut_dans(f, t, bande)) << cas;
        EXPECT_EQ(index.dans(t, tout), brut_dans(f, t, tout)) << cas;
    }
    // Links have no links of their own, so liens_de is checked only for steps and transitions.
    for (table_graphe t : {table_graphe::etapes, table_graphe::transitions})
        for (std::size_t i = 0; i < taille(f, t); ++i)
            ASSERT_EQ(trie(index.liens_de(t, static_cast<int>(i))), brut_liens_de(f, t, static_cast<int>(i)))
                << cas << ": links of " << static_cast<int>(t) << ' ' << i;
}

// The chart as the editor holds it: the history listens first, the index
// after it, passing every notice on.
struct graphe_edite {
    // Every instance starts from a fresh copy of the same loop, so one sequence cannot affect the
    // next.
    tpen_fichier f = boucle_en_parallele();
    // Members are built in declaration order, which is what registers the history before the
    // index.
    historique h{f};
    index_spatial index{f};
    compteurs_edition c;

    // Each change is bracketed by debut_geste and fin_geste so the history records it as one
    // undoable step; the index learns of it only through the notices the history passes on.
    void geste(const std::function<void(tpen_fichier&)>& g) {
        h.debut_geste(c);
        g(f);
        h.fin_geste(c);
    }
    // Undo and redo change the tables without a gesture of the test's own; the index must follow
    // them from the notices alone.
    void annule() { h.annule(c); }
    void retablit() { h.retablit(c); }
};

// Copies steps 1 and 2, transitions 0 and 1 and links 1 and 2, and pastes them at x, y with
// numbers above the chart's current maxima; on the loop this gives 5 steps, 4 transitions and 6
// links. The selection needs steps 1 and 2 and transitions 0 and 1 to exist.
void colle_branche(tpen_fichier& f, long x, long y) {
    colle_fragment(f, extrait_fragment(f, choix({1, 2}, {0, 1}, {1, 2})), x, y,
                   f.identification_numero_etape_max(), f.identification_numero_transition_max());
}

struct sequence {
    const char* nom;
    std::function<void(graphe_edite&)> faire;
};

TEST(SpatialIndexTest, AnswersAsReadingEveryElementAfterEveryKindOfChange) {
    // Each sequence makes one kind of change; the loop below gives each a new chart and checks the
    // index before and after it.
    const sequence sequences[] = {
        {"as built", [](graphe_edite&) {}},
        {"steps and transitions inserted and joined",
         [](graphe_edite& g) {
             g.geste([](tpen_fichier& f) {
                 f.add_fin_etape(tpen_etape(code_etape::NS, 9, 10, 2));
                 f.add_fin_transition(tpen_transition(10, 4, 9));
                 f.add_etape_transition_link(3, 2);
                 f.add_transition_etape_link(2, 0);
             });
         }},
        {"single moves", [](graphe_edite& g) {
             g.geste([](tpen_fichier& f) { f.deplace_etape(1, 12, 9); });
             g.geste([](tpen_fichier& f) { f.deplace_transition(0, 1, 14); });
         }},
        {"junction and segment dragged", [](graphe_edite& g) {
             g.geste([](tpen_fichier& f) { f.deplace_jonction(1, 0, 90); });
             g.geste([](tpen_fichier& f) { f.deplace_segment(0, 1, 1, 300, 50); });
         }},
        {"group move with the index",
         [](graphe_edite& g) {
             // The index is passed to the group move, so the move may look up through it while the
             // chart is changing.
             g.geste([&](tpen_fichier& f) { deplace_groupe(f, choix({1, 2}, {1}), 7, 3, &g.index); });
             g.geste([&](tpen_fichier& f) { deplace_groupe(f, choix({}, {}, {0}), 0, 2, &g.index); });
         }},
        {"step deleted", [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_etape(1); }); }},
        {"transition and link deleted", [](graphe_edite& g) {
             g.geste([](tpen_fichier& f) { f.sup_transition(0); });
             g.geste([](tpen_fichier& f) { f.sup_lien(0, 1); });
         }},
        {"group deleted",
         [](graphe_edite& g) { g.geste([](tpen_fichier& f) { supprime_groupe(f, choix({2}, {1})); }); }},
        {"pasted far away", [](graphe_edite& g) { g.geste([](tpen_fichier& f) { colle_branche(f, 400, 3); }); }},
        {"outputs renamed longer", [](graphe_edite& g) {
             g.geste([](tpen_fichier& f) {
                 f.remplace_outputs({{"bool", "a_much_longer_output_name_than_before"}, {"event", "E"}});
             });
         }},
        {"step replaced by a dialog", [](graphe_edite& g) {
             g.geste([](tpen_fichier& f) {
                 tpen_etape e = f.table_etapes[0];
                 e.nom_etape = "1234567890123";
                 // A long name and six long actions make the step's extent grow, so cells the step
                 // did not touch before must now return it.
                 e.actions.assign(6, tpen_action(0, code_qualificatif::N, "a long condition"));
                 f.remplace_etape(0, e);
             });
         }},
        {"arranged", [](graphe_edite& g) {
             g.geste([](tpen_fichier& f) { f.deplace_etape(2, 30, 30); });
             // ASSERT_TRUE inside a lambda only ends that lambda; the failure is still recorded.
             g.geste([](tpen_fichier& f) { ASSERT_TRUE(arrange_chart(f)); });
         }},
        {"moved, pasted and deleted, then undone and redone", [](graphe_edite& g) {
             g.geste([&](tpen_fichier& f) { deplace_groupe(f, choix({0, 1, 2}, {0, 1}), 5, 5, &g.index); });
             g.geste([](tpen_fichier& f) { colle_branche(f, 2, 20); });
             g.geste([](tpen_fichier& f) { f.sup_etape(0); });
             g.annule();
             // Checked part way, so a notice applied in the wrong order is caught before later
             // undos hide it.
             compare_au_brut(g.f, g.index, "after one undo");
             g.annule();
             g.annule();
             compare_au_brut(g.f, g.index, "after three undos");
             g.retablit();
             g.retablit();
         }},
        {"a table changed behind the journal's back", [](graphe_edite& g) {
             // A look-up before the change, then a step pushed straight onto the table with no
             // gesture, so no notice reaches the index; the check after it still requires the new
             // step to be found.
             g.index.dans(table_graphe::etapes, {0, 0, 1, 1});
             g.f.table_etapes.push_back(tpen_etape(code_etape::NS, 50, 20, 20));
         }},
    };
    for (const sequence& s : sequences) {
        graphe_edite g;
        // The first comparison builds the index through prepare, so every change below must update
        // an index that is already built.
        compare_au_brut(g.f, g.index, s.nom);  // the index is built before the changes
        s.faire(g);
        compare_au_brut(g.f, g.index, s.nom);
    }
}

// A new index is not built by look-ups of the places to paint: until
// something builds it, they read every element; once built it is kept.
TEST(SpatialIndexTest, IsBuiltWhenFirstNeededNotByThePaintOfANewChart) {
    graphe_edite g;
    const boite_liens q{0, 0, 100, 60};
    // On a fresh index these look-ups scan every element, so the count of builds stays 0.
    for (table_graphe t : tables) EXPECT_EQ(g.index.dans(t, q), brut_dans(g.f, t, q));
    EXPECT_EQ(g.index.constructions(), 0u);
    g.geste([](tpen_fichier& f) { f.deplace_etape(1, 12, 9); });
    EXPECT_EQ(g.index.dans(table_graphe::etapes, q), brut_dans(g.f, table_graphe::etapes, q));
    EXPECT_EQ(g.index.constructions(), 0u);
    // liens_de is what builds the index; after it the count is 1.
    EXPECT_EQ(trie(g.index.liens_de(table_graphe::etapes, 0)), brut_liens_de(g.f, table_graphe::etapes, 0));
    EXPECT_EQ(g.index.constructions(), 1u);
    g.geste([](tpen_fichier& f) { f.deplace_etape(1, 2, 5); });
    // A move after the build is applied to the built index; the count staying 1 shows no rebuild.
    compare_au_brut(g.f, g.index, "moved back once built");
    EXPECT_EQ(g.index.constructions(), 1u);
}

// Erasing and adding elements at the start, in the middle and at the end of
// each table, and undoing and redoing that, keep the index in step element
// by element: it answers as reading every element does, and is never built
// again after its first build.
TEST(SpatialIndexTest, FollowsErasuresAdditionsUndoAndRedoWithoutBuildingAgain) {
    // The loop with a branch pasted beside it: 5 steps, 4 transitions, 6 links.
    auto elargi = [](graphe_edite& g) {
        colle_branche(g.f, 12, 2);
        ASSERT_EQ(g.f.table_etapes.size(), 5u);
        ASSERT_EQ(g.f.table_transitions.size(), 4u);
        ASSERT_EQ(g.f.table_liens.size(), 6u);
    };
    const sequence gestes[] = {
        {"first step erased", [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_etape(0); }); }},
        {"middle step erased", [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_etape(2); }); }},
        {"last step erased", [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_etape(4); }); }},
        {"first transition erased",
         [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_transition(0); }); }},
        {"middle transition erased",
         [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_transition(2); }); }},
        {"last transition erased",
         [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_transition(3); }); }},
        {"first link erased", [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_lien(0, 0); }); }},
        {"middle link erased", [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_lien(2, 0); }); }},
        {"last link erased", [](graphe_edite& g) { g.geste([](tpen_fichier& f) { f.sup_lien(5, 0); }); }},
        {"two steps erased in one gesture", [](graphe_edite& g) {
             g.geste([](tpen_fichier& f) {
                 f.sup_etape(3);
                 f.sup_etape(0);
             });
         }},
        {"step, transition and link appended and joined", [](graphe_edite& g) {
             g.geste([](tpen_fichier& f) {
                 f.add_fin_etape(tpen_etape(code_etape::NS, 9, 10, 2));
                 f.add_fin_transition(tpen_transition(10, 4, 9));
                 f.add_etape_transition_link(5, 4);
                 f.add_transition_etape_link(0, 5);
             });
         }},
        {"pasted", [](graphe_edite& g) { g.geste([](tpen_fichier& f) { colle_branche(f, 30, 30); }); }},
        {"group at the start erased",
         [](graphe_edite& g) { g.geste([](tpen_fichier& f) { supprime_groupe(f, choix({0, 1}, {0})); }); }},
        {"group in the middle erased",
         [](graphe_edite& g) { g.geste([](tpen_fichier& f) { supprime_groupe(f, choix({2}, {1, 2}, {3})); }); }},
        {"group at the end erased",
         [](graphe_edite& g) { g.geste([](tpen_fichier& f) { supprime_groupe(f, choix({3, 4}, {2, 3}, {5})); }); }},
    };
    for (const sequence& s : gestes) {
        graphe_edite g;
        // The paste runs inside one gesture so it is recorded; undoing later returns to this wider
        // chart, not to the bare loop.
        g.geste([&](tpen_fichier&) { elargi(g); });
        compare_au_brut(g.f, g.index, s.nom);
        // The comparison just above built the index; every check after this one expects the count
        // to stay 1.
        ASSERT_EQ(g.index.constructions(), 1u) << s.nom;
        s.faire(g);
        compare_au_brut(g.f, g.index, std::string(s.nom) + ", done");
        for (const char* etape : {"undone", "redone", "undone again"}) {
            // The first letter picks the action: "undone" and "undone again" undo, "redone"
            // redoes.
            if (etape[0] == 'u') g.annule(); else g.retablit();
            compare_au_brut(g.f, g.index, std::string(s.nom) + ", " + etape);
        }
        // Done and undone with no look-up in between.
        g.retablit();
        g.annule();
        compare_au_brut(g.f, g.index, std::string(s.nom) + ", redone and undone at once");
        EXPECT_EQ(g.index.constructions(), 1u) << s.nom;
    }
}

// Elements erased and put back again and again, as undo and redo do: the
// index keeps answering right, and is built again now and then rather than
// keeping room for every element that ever left.
TEST(SpatialIndexTest, KeepsAnsweringThroughManyUndosAndRedos) {
    graphe_edite g;
    g.geste([](tpen_fichier& f) { f.sup_etape(0); });
    compare_au_brut(g.f, g.index, "erased");
    // Each undo and redo is followed by prepare, so each notice is applied at once rather than
    // merged with the next.
    for (int n = 0; n < 1500; ++n) {
        g.annule();
        g.index.prepare();
        g.retablit();
        g.index.prepare();
    }
    compare_au_brut(g.f, g.index, "after 1500 undos and redos");
    g.annule();
    compare_au_brut(g.f, g.index, "undone once more");
    // With 1500 erasures and returns, the index rebuilds at least once instead of keeping room for
    // every step that left, but no more than ten times.
    EXPECT_GE(g.index.constructions(), 2u);
    EXPECT_LE(g.index.constructions(), 10u);
}

// Random gestures, with look-ups in between, on a chart that grows.
TEST(SpatialIndexTest, StaysInStepThroughRandomGestures) {
    // Eight fixed seeds, so any failure is reproducible from the seed printed in the message.
    for (unsigned graine = 1; graine <= 8; ++graine) {
        std::mt19937 rng(graine);
        graphe_edite g;
        g.index.prepare();  // followed from the start
        auto au_hasard = [&](std::size_t n) {
            // Picks a position from 0 to n - 1; n must not be 0, which the empty-table check below
            // ensures.
            return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(rng));
        };
        for (int pas = 0; pas < 30; ++pas) {
            const tpen_fichier& f = g.f;
            // Gestures 0 to 5 change the chart; 6 undoes and 7, through the default, redoes.
            const int geste = std::uniform_int_distribution<int>(0, 7)(rng);
            const int x = std::uniform_int_distribution<int>(1, 40)(rng);
            const int y = std::uniform_int_distribution<int>(1, 40)(rng);
            // When a table is empty, the chart is refilled before any position is drawn from it: a
            // paste, then a single step or transition if one is still missing.
            if (f.table_etapes.empty() || f.table_transitions.empty()) {
                g.geste([&](tpen_fichier& h) { colle_branche(h, x, y); });
                if (g.f.table_etapes.empty()) g.geste([&](tpen_fichier& h) { h.add_fin_etape(tpen_etape(code_etape::NS, 1, x, y)); });
                if (g.f.table_transitions.empty()) g.geste([&](tpen_fichier& h) { h.add_fin_transition(tpen_transition(x, y, 1)); });
                continue;
            }
            const int s = au_hasard(f.table_etapes.size()), t = au_hasard(f.table_transitions.size());
            switch (geste) {
            case 0: g.geste([&](tpen_fichier& h) { h.deplace_etape(s, x, y); }); break;
            case 1: g.geste([&](tpen_fichier& h) { h.deplace_transition(t, x, y); }); break;
            case 2: g.geste([&](tpen_fichier& h) { h.add_etape_transition_link(s, t); }); break;
            case 3:
                g.geste([&](tpen_fichier& h) { deplace_groupe(h, choix({s}, {t}), x - 20, y - 20, &g.index); });
                break;
            case 4: g.geste([&](tpen_fichier& h) { h.sup_etape(s); }); break;
            case 5:
                // The paste selection names step 2 and transition 1, so it needs at least three
                // steps and two transitions.
                if (f.table_etapes.size() > 2 && f.table_transitions.size() > 1)
                    g.geste([&](tpen_fichier& h) { colle_branche(h, x, y); });
                break;
            case 6: g.annule(); break;
            default: g.retablit(); break;
            }
            // The result is not used; the look-up makes the index catch up on this gesture's
            // notices before the next one.
            g.index.dans(table_graphe::liens, {20 * x - 50, 20 * y - 50, 20 * x + 50, 20 * y + 50});
        }
        compare_au_brut(g.f, g.index, "seed " + std::to_string(graine));
    }
}

// Whatever the zoom and the scroll, every element whose hit box holds a
// pixel is among those the index gives around that pixel.
TEST(SpatialIndexTest, EveryElementHitAtAPixelIsAmongThoseNearIt) {
    graphe_edite g;
    colle_branche(g.f, 9, 2);
    g.f.deplace_segment(0, 1, 1, 150, 30);
    // Four zoom levels; at 30 the view is also scrolled by 40 and 25.
    for (long long s : {1LL, 11LL, 30LL, 57LL}) {
        vue_feuille v;
        v.wx = 5;
        v.wy = 7;
        v.s = s;
        v.dx = s == 30 ? 40 : 0;
        v.dy = s == 30 ? 25 : 0;
        // The scan covers 16 by 20 chart units at zoom s; above zoom 11 only every other pixel is
        // tried, to keep the test short.
        for (long long my = 0; my < 20 * s; my += (s > 11 ? 2 : 1))
            for (long long mx = 0; mx < 16 * s; mx += (s > 11 ? 2 : 1)) {
                // The box the index is asked for around this pixel; each element whose hit box
                // holds the pixel must be among the answers.
                const boite_liens pres = autour_du_pointeur(v, mx, my);
                auto parmi = [&](table_graphe t, int i) {
                    const std::vector<int> d = g.index.dans(t, pres);
                    return std::binary_search(d.begin(), d.end(), i);
                };
                for (std::size_t i = 0; i < g.f.table_etapes.size(); ++i)
                    if (etape_sous_pointeur(v, g.f.table_etapes[i], mx, my)) {
                        ASSERT_TRUE(parmi(table_graphe::etapes, static_cast<int>(i))) << s << ' ' << mx << ',' << my;
                    }
                for (std::size_t i = 0; i < g.f.table_transitions.size(); ++i)
                    if (transition_sous_pointeur(v, g.f.table_transitions[i], mx, my)) {
                        ASSERT_TRUE(parmi(table_graphe::transitions, static_cast<int>(i))) << s << ' ' << mx << ',' << my;
                    }
                for (std::size_t k = 0; k < g.f.table_liens.size(); ++k) {
                    const lien_graphique& l = g.f.table_liens[k];
                    bool touche = barre_sous_pointeur(v, l, mx, my);
                    // A link is hit by its bar or by any segment of any of its pieces; coords
                    // holds x, y pairs, so n points give n - 1 segments, from j to j + 1.
                    for (const lien_graphique_elem& e : l.liste_liens)
                        for (std::size_t j = 0; j + 1 < e.ligne.coords.size() / 2; ++j)
                            touche = touche || segment_sous_pointeur(v, e.ligne, j, mx, my);
                    if (touche) {
                        ASSERT_TRUE(parmi(table_graphe::liens, static_cast<int>(k))) << s << ' ' << mx << ',' << my;
                    }
                }
            }
    }
}

// A group move found through the index changes the chart exactly as one
// that reads every link.
TEST(SpatialIndexTest, AGroupMoveThroughTheIndexEqualsOneWithout) {
    // Five selections, from a single step to every element of the loop.
    for (const auto& [etapes, transitions, liens] :
         std::vector<std::tuple<std::vector<int>, std::vector<int>, std::vector<int>>>{
             {{1, 2}, {0, 1}, {}}, {{0}, {}, {}}, {{}, {1}, {2}}, {{}, {}, {0, 3}}, {{0, 1, 2}, {0, 1}, {0, 1, 2, 3}}}) {
        graphe_edite g;
        // A copy moved the same way without the index; both charts must end in the same state.
        tpen_fichier sans = g.f;
        const selection_graphe s = choix(etapes, transitions, liens);
        deplace_groupe(g.f, s, 3, -1, &g.index);
        deplace_groupe(sans, s, 3, -1);
        EXPECT_EQ(etat(g.f), etat(sans));
        compare_au_brut(g.f, g.index, "group move");
    }
}

}  // namespace

// Moving one element through the index changes the chart exactly as the
// chart's own move, which re-routes every link.
TEST(SpatialIndexTest, OneElementMovedThroughTheIndexEqualsTheChartsOwnMove) {
    struct cas {
        table_graphe t;
        int i, x, y;
    };
    // The last case names step 7, past the end of the loop's step table; the move through the
    // index must treat it exactly as the chart's own move does.
    for (const cas c : {cas{table_graphe::etapes, 0, 4, 9}, cas{table_graphe::etapes, 1, 2, 1},
                        cas{table_graphe::etapes, 2, 4, 6}, cas{table_graphe::transitions, 0, 9, 3},
                        cas{table_graphe::transitions, 1, 4, 0}, cas{table_graphe::etapes, 7, 1, 1}}) {
        graphe_edite g;
        tpen_fichier sans = g.f;
        deplace_element(g.f, g.index, c.t, c.i, c.x, c.y);
        if (c.t == table_graphe::etapes)
            sans.deplace_etape(c.i, c.x, c.y);
        else
            sans.deplace_transition(c.i, c.x, c.y);
        EXPECT_EQ(etat(g.f), etat(sans)) << static_cast<int>(c.t) << ' ' << c.i;
        // The index, which saw the move through its own call, must still answer as a full scan of
        // the moved chart does.
        compare_au_brut(g.f, g.index, "one element moved");
    }
}
