// The undo history of a chart: steps per gesture, redo dropped by a new
// change, the modified flag, the editor's counters, and what a step keeps.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "bench/chart_generator.h"
#include "history/historique.h"
#include "model/gt_norm.h"

namespace {

std::string texte(const tpen_fichier& f) {
    std::ostringstream o;
    f.put_gt(o, f.nom_module, f.ens_ident_etapes(), f.ens_ident_transitions());
    return o.str();
}

// Step 0 at (1, 1) leads into transition 0 at (1, 3), which leads to step 1
// at (1, 5).
tpen_fichier petit_graphe() {
    tpen_fichier f;
    f.add_fin_etape(tpen_etape(1, 1, 1, 1));
    f.add_fin_etape(tpen_etape(2, 2, 1, 5));
    f.add_fin_transition(tpen_transition(1, 3, 1));
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(0, 1);
    f.update_deplacements_liens();  // as the editor leaves it after any move
    return f;
}

class History : public testing::Test {
protected:
    tpen_fichier f = petit_graphe();
    historique h{f};
    compteurs_edition c;

    void geste(const std::function<void()>& fait) {
        h.debut_geste(c);
        fait();
        h.fin_geste(c);
    }
};

TEST_F(History, AWholeDragIsOneStepAndComesBackWhole) {
    const std::string avant = texte(f);
    geste([&] {
        for (int y = 6; y < 12; ++y) f.deplace_etape(1, 2, y);
    });
    const std::string apres = texte(f);
    ASSERT_NE(apres, avant);
    EXPECT_EQ(h.nombre_pas(), 1u);
    ASSERT_TRUE(h.annule(c));
    EXPECT_EQ(texte(f), avant);
    EXPECT_FALSE(h.annule(c));
    ASSERT_TRUE(h.retablit(c));
    EXPECT_EQ(texte(f), apres);
    EXPECT_FALSE(h.retablit(c));
}

TEST_F(History, ANewChangeDropsTheStepsThatCouldBeRedone) {
    geste([&] { f.remplace_nom_module("a"); });
    geste([&] { f.remplace_nom_module("b"); });
    ASSERT_TRUE(h.annule(c));
    EXPECT_TRUE(h.peut_retablir());
    geste([&] { f.remplace_nom_module("c"); });
    EXPECT_FALSE(h.peut_retablir());
    EXPECT_EQ(h.nombre_pas(), 2u);
    EXPECT_FALSE(h.retablit(c));
    EXPECT_EQ(f.nom_module, "c");
    ASSERT_TRUE(h.annule(c));
    EXPECT_EQ(f.nom_module, "a");
}

TEST_F(History, GesturesThatChangeNothingAreNoSteps) {
    geste([] {});                                           // a press on nothing
    geste([&] { f.deplace_etape(1, 1, 5); });               // a drag that stays in its cell
    geste([&] {                                             // there and back again
        f.deplace_etape(1, 4, 9);
        f.deplace_etape(1, 1, 5);
    });
    geste([&] { f.remplace_transition(0, f.table_transitions[0]); });  // a dialog's Ok as it was
    geste([&] { f.deplace_jonction(0, 0, f.table_liens[0].mon_y()); });
    geste([&] { f.sup_lien(7, 0); });                       // nothing there
    EXPECT_EQ(h.nombre_pas(), 0u);
    EXPECT_FALSE(h.modifie());
}

TEST_F(History, ModifiedUntilUndoneBackToTheSavedState) {
    EXPECT_FALSE(h.modifie());  // a fresh history counts its chart as saved
    geste([&] { f.sup_etape(0); });
    EXPECT_TRUE(h.modifie());
    h.annule(c);
    EXPECT_FALSE(h.modifie());
    h.retablit(c);
    EXPECT_TRUE(h.modifie());
    h.marque_enregistre(c);
    EXPECT_FALSE(h.modifie());
    h.annule(c);
    EXPECT_TRUE(h.modifie());
    h.retablit(c);
    EXPECT_FALSE(h.modifie());
    // Saved, undone, then changed otherwise: the saved state cannot come
    // back, whatever the number of steps.
    h.annule(c);
    geste([&] { f.remplace_nom_module("other"); });
    EXPECT_TRUE(h.modifie());
    h.annule(c);
    EXPECT_TRUE(h.modifie());  // as loaded, but the file holds the saved state
}

TEST_F(History, TheEditorsCountersComeBackWithTheChart) {
    c = {2, 1, 1};
    geste([&] {
        f.add_fin_etape(tpen_etape(2, 3, 4, 4));
        c = {3, 1, 0};
    });
    geste([&] {
        f.add_fin_transition(tpen_transition(4, 6, 2));
        c = {3, 2, 1};
    });
    compteurs_edition lu = c;
    ASSERT_TRUE(h.annule(lu));
    EXPECT_EQ(lu.num_transition_max, 1);
    EXPECT_EQ(lu.prochain_est_etape, 0);
    ASSERT_TRUE(h.annule(lu));
    EXPECT_EQ(lu.num_etape_max, 2);
    EXPECT_EQ(lu.prochain_est_etape, 1);
    ASSERT_TRUE(h.retablit(lu));
    EXPECT_EQ(lu.num_etape_max, 3);
    EXPECT_EQ(lu.prochain_est_etape, 0);
}

TEST_F(History, AChangeOutsideAnyGestureIsStillOneStep) {
    const std::string avant = texte(f);
    f.sup_transition(0);
    EXPECT_TRUE(h.modifie());
    ASSERT_TRUE(h.annule(c));
    EXPECT_EQ(texte(f), avant);
    EXPECT_FALSE(h.modifie());
}

TEST_F(History, DetachedWhenDestroyedAndNeverCopiedWithTheChart) {
    EXPECT_EQ(f.journal(), &h);
    const tpen_fichier copie = f;
    EXPECT_EQ(copie.journal(), nullptr);
    tpen_fichier g = petit_graphe();
    {
        historique autre(g);
        EXPECT_EQ(g.journal(), &autre);
    }
    EXPECT_EQ(g.journal(), nullptr);
}

// What a step keeps grows with what the gesture changed, never with the
// chart: the same moves keep the same bytes on a chart a hundred times
// larger.
TEST(HistoryMemory, AMoveKeepsTheSameBytesWhateverTheChartsSize) {
    auto octets_apres_deplacements = [](int n) {
        tpen_fichier f = generate_scale_chart(n);
        f.update_deplacements_liens();  // as the editor leaves it after any move
        historique h(f);
        compteurs_edition c;
        for (int k = 0; k < 50; ++k) {
            h.debut_geste(c);
            f.deplace_etape(k, f.table_etapes[k].x + 1, f.table_etapes[k].y);
            h.fin_geste(c);
        }
        EXPECT_EQ(h.nombre_pas(), 50u);
        return h.octets();
    };
    const std::size_t petit = octets_apres_deplacements(100);
    const std::size_t grand = octets_apres_deplacements(10000);
    EXPECT_EQ(petit, grand);
    EXPECT_LT(grand, 50u * 1024u);
}

TEST(HistoryMemory, ADeletionKeepsWhatWasErasedNotTheRenumberedRest) {
    tpen_fichier f = generate_scale_chart(10000);
    historique h(f);
    compteurs_edition c;
    h.debut_geste(c);
    f.sup_etape(5000);
    h.fin_geste(c);
    EXPECT_LT(h.octets(), 8u * 1024u);
}

}  // namespace
