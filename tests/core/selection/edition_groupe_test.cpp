// Moving and deleting the chosen elements together: a group move carries
// the links among them whole and re-routes the others; a group deletion
// gives what deleting the elements one by one in Del mode gives; each is one
// step of the history, undone and redone whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "history/historique.h"
#include "selection/collage.h"
#include "selection/edition_groupe.h"
#include "selection/fragment.h"
#include "tests/chart_invariants.h"
#include "tests/selection_charts.h"
#include "tests/test_support.h"

namespace {

using namespace selection_test;

TEST(SelectionGroupMoveTest, LinksAmongTheChosenMoveWholeTheOthersReRoute) {
    const tpen_fichier avant = boucle_en_parallele();
    tpen_fichier f = avant;
    // The branch: steps 2 and 3, both transitions; the divergence of
    // transition 1 (link 1) and the convergence of transition 2 (link 2)
    // lie among them, links 0 and 3 join step 1, which stays.
    const decalage_cellules d = deplace_groupe(f, choix({1, 2}, {0, 1}), 3, 2);
    EXPECT_EQ(d.dx, 3);
    EXPECT_EQ(d.dy, 2);
    for (int k : {1, 2}) {
        const auto& a = avant.table_liens[static_cast<std::size_t>(k)].liste_liens;
        const auto& b = f.table_liens[static_cast<std::size_t>(k)].liste_liens;
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t e = 0; e < a.size(); ++e)
            for (std::size_t c = 0; c < a[e].ligne.coords.size(); ++c)
                EXPECT_EQ(b[e].ligne.coords[c], a[e].ligne.coords[c] + (c % 2 ? 40 : 60)) << k;
    }
    EXPECT_EQ(f.table_etapes[0].x, avant.table_etapes[0].x);
    EXPECT_EQ(f.table_etapes[1].x, avant.table_etapes[1].x + 3);
    EXPECT_EQ(f.table_transitions[1].y, avant.table_transitions[1].y + 2);
    EXPECT_EQ(chart_invariants::described(chart_invariants::broken(f)), "");
}

TEST(SelectionGroupMoveTest, TheMoveStopsAtTheSheetsFirstRowAndColumn) {
    tpen_fichier f = boucle_en_parallele();  // step 1 in row 1, step 2 in column 2
    const decalage_cellules d = deplace_groupe(f, choix({0, 1}, {}), -5, -5);
    EXPECT_EQ(d.dx, -2);
    EXPECT_EQ(d.dy, -1);
    EXPECT_EQ(f.table_etapes[1].x, 0);
    EXPECT_EQ(f.table_etapes[0].y, 0);
    EXPECT_EQ(chart_invariants::described(chart_invariants::broken(f)), "");
}

TEST(SelectionGroupMoveTest, AChosenLinkWithoutItsElementsMovesItsJunctionBar) {
    tpen_fichier f = boucle_en_parallele();
    const long niveau = f.table_liens[2].mon_y();
    deplace_groupe(f, choix({}, {}, {2}), 4, -1);
    EXPECT_EQ(f.table_liens[2].mon_y(), niveau - 20);
    EXPECT_EQ(f.table_etapes[1].x, 2);
}

// What deleting the chosen elements one by one in Del mode gives: chosen
// links first, by their junction bar, from the last; then transitions and
// steps, from the last, so that the indices of those left do not move.
void supprime_un_par_un(tpen_fichier& f, const selection_graphe& s) {
    std::vector<int> liens = s.indices(table_graphe::liens);
    for (auto k = liens.rbegin(); k != liens.rend(); ++k) f.sup_lien(*k, 0);
    std::vector<int> transitions = s.indices(table_graphe::transitions);
    for (auto t = transitions.rbegin(); t != transitions.rend(); ++t) f.sup_transition(*t);
    std::vector<int> etapes = s.indices(table_graphe::etapes);
    for (auto e = etapes.rbegin(); e != etapes.rend(); ++e) f.sup_etape(*e);
}

selection_graphe au_hasard(const tpen_fichier& f, std::mt19937& rng, bool avec_liens) {
    selection_graphe s;
    std::uniform_int_distribution<int> de(0, 2);
    for (int i = 0; i < f.nb_etapes; ++i)
        if (de(rng) == 0) s.ajoute(table_graphe::etapes, i);
    for (int i = 0; i < f.nb_transitions; ++i)
        if (de(rng) == 0) s.ajoute(table_graphe::transitions, i);
    if (avec_liens)
        for (int i = 0; i < f.nb_liens; ++i)
            if (de(rng) == 0) s.ajoute(table_graphe::liens, i);
    return s;
}

// Charts as the editor builds them: random steps and transitions joined at
// random, some joins repeated.
tpen_fichier graphe_au_hasard(unsigned graine) {
    std::mt19937 rng(graine);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    tpen_fichier f("random", {{"bool", "a"}}, {{"bool", "m"}});
    const int n = 4 + pick(8);
    for (int k = 0; k < n; ++k) {
        f.add_fin_etape(tpen_etape(code_etape::NS, static_cast<unsigned long>(k + 1), pick(10),
                                   pick(20), {tpen_action(0, code_qualificatif::N, "a")}));
        f.add_fin_transition(tpen_transition(pick(10), pick(20), k + 1));
    }
    for (int k = 0; k < 2 * n; ++k) {
        if (pick(2))
            f.add_etape_transition_link(pick(n), pick(n));
        else
            f.add_transition_etape_link(pick(n), pick(n));
    }
    return f;
}

std::unique_ptr<tpen_fichier> lu_du_fichier(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream trace;
    testing::internal::CaptureStderr();
    auto g = read_gt_stream(in, trace, 0);
    testing::internal::GetCapturedStderr();
    return g;
}

TEST(SelectionGroupDeleteTest, DeletesAsDelModeDoesElementByElement) {
    std::vector<std::pair<std::string, tpen_fichier>> graphes;
    graphes.push_back({"loop", boucle_en_parallele()});
    for (unsigned graine = 1; graine <= 40; ++graine)
        graphes.push_back({"random " + std::to_string(graine), graphe_au_hasard(graine)});
    for (const char* fichier : {"dangling_step_references.gt", "pdf_parallel_branches.gt",
                                "check_errors.gt", "link_without_transition.gt"}) {
        auto g = lu_du_fichier(kvq_test::fixture(fichier));
        ASSERT_TRUE(g) << fichier;
        graphes.push_back({fichier, *g});
    }
    std::mt19937 rng(7);
    for (const auto& [nom, graphe] : graphes)
        for (int essai = 0; essai < 12; ++essai) {
            const selection_graphe s = au_hasard(graphe, rng, true);
            tpen_fichier attendu = graphe, obtenu = graphe;
            testing::internal::CaptureStderr();
            supprime_un_par_un(attendu, s);
            supprime_groupe(obtenu, s);
            testing::internal::GetCapturedStderr();
            ASSERT_EQ(etat(obtenu), etat(attendu)) << nom << " try " << essai;
        }
}

TEST(SelectionGroupDeleteTest, ChosenLinksTakeTheirConnectionsElementsStay) {
    tpen_fichier f = boucle_en_parallele();
    supprime_groupe(f, choix({}, {}, {1, 2}));  // the divergence of 1 and the convergence of 2
    EXPECT_EQ(f.nb_etapes, 3);
    EXPECT_EQ(f.nb_transitions, 2);
    EXPECT_EQ(f.nb_liens, 2);
    EXPECT_TRUE(f.table_transitions[0].etapes_aval.empty());
    EXPECT_TRUE(f.table_transitions[1].etapes_amont.empty());
    EXPECT_TRUE(f.table_etapes[1].transitions_amont.empty());
    EXPECT_EQ(chart_invariants::described(chart_invariants::broken(f)), "");
}

// Each group gesture inside one history step: undo gives the chart as it
// was, redo the chart as the gesture left it.
TEST(SelectionGroupHistoryTest, EachGroupGestureIsOneStepUndoneAndRedoneWhole) {
    std::mt19937 rng(11);
    for (unsigned graine = 1; graine <= 20; ++graine) {
        tpen_fichier f = graphe_au_hasard(graine);
        historique h(f);
        compteurs_edition c;
        c.num_etape_max = f.identification_numero_etape_max();
        c.num_transition_max = f.identification_numero_transition_max();
        std::vector<std::string> etats = {etat(f)};
        for (int geste = 0; geste < 4; ++geste) {
            const selection_graphe s = au_hasard(f, rng, true);
            h.debut_geste(c);
            switch (geste) {
                case 0:  // a drag over several cells
                    deplace_groupe(f, s, 2, 1);
                    deplace_groupe(f, s, 1, 3);
                    break;
                case 1:
                    supprime_groupe(f, s);
                    break;
                case 2: {  // copy and paste
                    const resultat_collage r = colle_fragment(
                        f, extrait_fragment(f, s), 30, 2, c.num_etape_max, c.num_transition_max);
                    c.num_etape_max = r.num_etape_max;
                    c.num_transition_max = r.num_transition_max;
                    break;
                }
                default:
                    supprime_groupe(f, selection_graphe::tout(f));
                    break;  // Ctrl+A, Delete
            }
            h.fin_geste(c);
            if (etat(f) != etats.back()) etats.push_back(etat(f));
        }
        ASSERT_EQ(h.nombre_pas() + 1, etats.size()) << "seed " << graine;
        for (std::size_t k = etats.size() - 1; k > 0; --k) {
            ASSERT_TRUE(h.annule(c));
            ASSERT_EQ(etat(f), etats[k - 1]) << "undo to " << k - 1 << " seed " << graine;
        }
        for (std::size_t k = 1; k < etats.size(); ++k) {
            ASSERT_TRUE(h.retablit(c));
            ASSERT_EQ(etat(f), etats[k]) << "redo to " << k << " seed " << graine;
        }
    }
}

}  // namespace
