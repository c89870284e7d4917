// Pasting a fragment into a chart: the numbers given, the place, the
// signals matched by name or declared, the refusals that leave the chart
// as it was, fragments that a text editor or a hostile clipboard could
// give, and the write-read of every pasted chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selection/collage.h"
#include "selection/edition_groupe.h"
#include "selection/fragment.h"
#include "tests/chart_invariants.h"
#include "tests/selection_charts.h"

namespace {

using namespace selection_test;

tpen_fichier fragment_de(const tpen_fichier& f, std::vector<int> etapes,
                         std::vector<int> transitions) {
    selection_graphe s;
    for (int i : etapes) s.ajoute(table_graphe::etapes, i);
    for (int i : transitions) s.ajoute(table_graphe::transitions, i);
    return extrait_fragment(f, s);
}

// The pasted chart holds together and reads back from its own text as it is.
void verifie_ecriture_lecture(const tpen_fichier& f, const std::string& nom) {
    EXPECT_EQ(chart_invariants::described(chart_invariants::broken(f)), "") << nom;
    const auto lu = relu(texte(f));
    ASSERT_TRUE(lu) << nom;
    EXPECT_EQ(texte(*lu), texte(f)) << nom;
}

TEST(SelectionPasteTest, FragmentsLandWithFreshNumbersAtTheCell) {
    const tpen_fichier source = boucle_en_parallele();
    struct {
        const char* nom;
        std::vector<int> etapes, transitions;
        int liens;
    } cas[] = {
        {"a step alone", {1}, {}, 0},
        {"a branch with its divergence and convergence", {1, 2}, {0, 1}, 2},
        {"the whole loop", {0, 1, 2}, {0, 1}, 4},
        {"links leaving the selection", {1}, {1}, 1},
    };
    for (const auto& c : cas) {
        tpen_fichier f = boucle_en_parallele();
        const tpen_fichier g = fragment_de(source, c.etapes, c.transitions);
        long x0 = 0, y0 = 0;
        ASSERT_TRUE(coin_fragment(g, x0, y0));
        const resultat_collage r = colle_fragment(f, g, 20, 30, 3, 2);
        ASSERT_TRUE(r.reussi()) << c.nom << ": " << r.refus;
        EXPECT_EQ(f.nb_etapes, 3 + static_cast<int>(c.etapes.size())) << c.nom;
        EXPECT_EQ(f.nb_transitions, 2 + static_cast<int>(c.transitions.size())) << c.nom;
        EXPECT_EQ(f.nb_liens, 4 + c.liens) << c.nom;
        EXPECT_EQ(r.colles.taille(),
                  c.etapes.size() + c.transitions.size() + static_cast<std::size_t>(c.liens));
        // Each pasted element keeps its place relative to the fragment's corner.
        for (std::size_t k = 0; k < c.etapes.size(); ++k) {
            const tpen_etape& avant = source.table_etapes[static_cast<std::size_t>(c.etapes[k])];
            const tpen_etape& colle = f.table_etapes[3 + k];
            EXPECT_EQ(colle.x - 20, avant.x - x0) << c.nom;
            EXPECT_EQ(colle.y - 30, avant.y - y0) << c.nom;
            EXPECT_EQ(colle.nom_etape, std::to_string(4 + k)) << c.nom;
        }
        for (std::size_t k = 0; k < c.transitions.size(); ++k)
            EXPECT_EQ(f.table_transitions[2 + k].num_grafcet, static_cast<int>(3 + k)) << c.nom;
        EXPECT_EQ(r.num_etape_max, 3 + static_cast<int>(c.etapes.size())) << c.nom;
        EXPECT_EQ(r.num_transition_max, 2 + static_cast<int>(c.transitions.size())) << c.nom;
        // The source chart's elements are untouched.
        EXPECT_EQ(f.table_etapes[0], source.table_etapes[0]) << c.nom;
        verifie_ecriture_lecture(f, c.nom);
    }
}

TEST(SelectionPasteTest, NumbersGoAboveTheChartsAndTheCountersInTheFragmentsOrder) {
    const tpen_fichier source = boucle_en_parallele();
    tpen_fichier g = fragment_de(source, {1, 2}, {0, 1});
    // The fragment's step 3 comes before its step 2 in the table.
    std::swap(g.table_etapes[0].nom_etape, g.table_etapes[1].nom_etape);
    struct {
        const char* nom;
        int compteur_etapes, compteur_transitions;  // the editor's counters
        const char* etapes;                         // the numbers given, in table order
        int transition;                             // the first transition's number
    } cas[] = {
        {"the chart's highest numbers", 0, 0, "8 7", 3},
        {"counters above them", 11, 9, "13 12", 10},
    };
    for (const auto& c : cas) {
        tpen_fichier f = boucle_en_parallele();
        f.table_etapes[2].nom_etape = "6";
        const resultat_collage r =
            colle_fragment(f, g, 0, 10, c.compteur_etapes, c.compteur_transitions);
        ASSERT_TRUE(r.reussi()) << c.nom;
        EXPECT_EQ(f.table_etapes[3].nom_etape + " " + f.table_etapes[4].nom_etape, c.etapes)
            << c.nom;
        EXPECT_EQ(f.table_transitions[2].num_grafcet, c.transition) << c.nom;
        EXPECT_EQ(f.table_transitions[3].num_grafcet, c.transition + 1) << c.nom;
        EXPECT_EQ(r.num_etape_max, std::max(c.compteur_etapes, 6) + 2) << c.nom;
    }
}

TEST(SelectionPasteTest, ASignalTheChartLacksIsDeclaredAndActionsFollowByName) {
    const tpen_fichier g = fragment_de(boucle_en_parallele(), {1, 2}, {0, 1});
    tpen_fichier f("pump", {{"event", "go"}}, {{"bool", "Z"}, {"event", "E"}});
    const resultat_collage r = colle_fragment(f, g, 2, 2, 0, 0);
    ASSERT_TRUE(r.reussi()) << r.refus;
    ASSERT_EQ(f.nb_inputs, 3);
    EXPECT_EQ(f.table_inputs[0].nom_var, "go");
    EXPECT_EQ(f.table_inputs[1].nom_var + ":" + f.table_inputs[1].type_var, "a:bool");
    EXPECT_EQ(f.table_inputs[2].nom_var + ":" + f.table_inputs[2].type_var, "b:bool");
    ASSERT_EQ(f.nb_outputs, 3);
    EXPECT_EQ(f.table_outputs[2].nom_var + ":" + f.table_outputs[2].type_var, "M:bool");
    // Step 2 drove M, step 3 the event E the chart already had.
    EXPECT_EQ(f.table_etapes[0].actions.at(0).ident_output, 2);
    EXPECT_EQ(f.table_etapes[1].actions.at(0).ident_output, 1);
    verifie_ecriture_lecture(f, "declared");
}

TEST(SelectionPasteTest, ANameWithAnotherTypeRefusesThePasteNamingIt) {
    const tpen_fichier g = fragment_de(boucle_en_parallele(), {1, 2}, {0, 1});
    struct {
        const char* nom;
        tpen_fichier cible;
        const char* message;
    } cas[] = {
        {"an input of another type", tpen_fichier("pump", {{"event", "a"}}, {}),
         "the signal \"a\" is an event input in this chart and a bool input in the copied "
         "elements"},
        {"an output of another type", tpen_fichier("pump", {}, {{"bool", "E"}}),
         "the signal \"E\" is a bool output in this chart and an event output in the copied "
         "elements"},
        {"an output where the fragment has an input", tpen_fichier("pump", {}, {{"bool", "b"}}),
         "the signal \"b\" is a bool output in this chart and a bool input in the copied elements"},
    };
    for (auto& c : cas) {
        c.cible.add_fin_etape(tpen_etape(code_etape::IS, 1, 1, 1));
        const std::string avant = etat(c.cible);
        const resultat_collage r = colle_fragment(c.cible, g, 5, 5, 1, 0);
        EXPECT_FALSE(r.reussi()) << c.nom;
        EXPECT_NE(r.refus.find(c.message), std::string::npos) << c.nom << ": " << r.refus;
        EXPECT_NE(r.refus.find("Nothing was pasted"), std::string::npos) << c.nom;
        EXPECT_EQ(etat(c.cible), avant) << c.nom;
        EXPECT_TRUE(r.colles.vide()) << c.nom;
    }
}

TEST(SelectionPasteTest, AFragmentBeyondTheLastCellIsRefused) {
    const tpen_fichier g = fragment_de(boucle_en_parallele(), {1, 2}, {0, 1});
    tpen_fichier f;
    const resultat_collage r = colle_fragment(f, g, LIMITE_CELLULE - 1, 0, 0, 0);
    EXPECT_FALSE(r.reussi());
    EXPECT_EQ(f.nb_etapes, 0);
}

TEST(SelectionPasteTest, TheWholeFileOfAChartPastesAsItsElements) {
    std::string refus;
    const auto g = lit_fragment(texte(boucle_en_parallele()), refus);
    ASSERT_TRUE(g) << refus;
    tpen_fichier f;
    const resultat_collage r = colle_fragment(f, *g, 0, 0, 0, 0);
    ASSERT_TRUE(r.reussi()) << r.refus;
    EXPECT_EQ(f.nb_liens, 4);
    // Only the signals the elements use come with them.
    EXPECT_EQ(f.nb_inputs, 3);
    verifie_ecriture_lecture(f, "whole file");
}

// A clipboard text that no kvq wrote: links naming steps and transitions
// that do not exist or are not connected, a link of an unknown transition,
// a sub-link ending away from its step and one off its junction, an
// action on an output that does not exist, a repeated sub-link. What is
// pasted holds together all the same.
TEST(SelectionPasteTest, AHostileFragmentPastesAsAChartThatHoldsTogether) {
    const std::string texte_hostile =
        "Name: odd\nInput:\n\"a\": bool\nEndInput:\nOutput:\n\"M\": bool\nEndOutput:\n"
        "Step:\nNS: 5 2 2 \nAction:\n7 \"N\" : \"1\"\n0 \"N\" : \"a\"\nEndAction:\n"
        "NS: 5 2 6 \nNS: 9 6 6 \nEndStep:\n"
        "Transition:\n1 2 4 FR: (0) TO: (1,2)  : \"a\",\n2 9 9 FR: (7) TO:  : "
        "\"a\"\nEndTransition:\n"
        "Link:\n"
        "BeginLink: Div:\nIdentT: 0 Line: 40 90 40 80 EndLine:\nIdentS: 1 Line: 40 90 40 200 "
        "EndLine:\n"
        "IdentS: 2 Line: 120 95 120 120 EndLine:\nIdentS: 1 Line: 40 90 40 120 EndLine:\nEndLink:\n"
        "BeginLink: Conv:\nIdentT: 0 Line: 40 70 40 80 EndLine:\nIdentS: 0 Line: 40 70 40 40 "
        "EndLine:\n"
        "IdentS: 2 Line: 40 70 40 40 EndLine:\nEndLink:\n"
        "BeginLink: Conv:\nIdentT: 6 Line: 0 0 0 0 EndLine:\nIdentS: 4 Line: 0 0 0 0 "
        "EndLine:\nEndLink:\n"
        "EndLinkTable:\nAssertion:\nEndAssertion:\n";
    std::string refus;
    testing::internal::CaptureStderr();
    const auto g = lit_fragment(texte_hostile, refus);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(g) << refus;
    tpen_fichier f = boucle_en_parallele();
    const resultat_collage r = colle_fragment(f, *g, 10, 10, 3, 2);
    ASSERT_TRUE(r.reussi()) << r.refus;
    // Transition 1 leads into both new steps 2 and 3: one divergence, drawn
    // afresh where the text's was broken; its convergence from step 1.
    EXPECT_EQ(f.nb_liens, 4 + 2);
    EXPECT_EQ(f.table_etapes[3].actions.size(), 1u);  // the action on output 7 stayed behind
    verifie_ecriture_lecture(f, "hostile");
}

}  // namespace
