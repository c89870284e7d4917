// Taking chosen elements out of a chart as a fragment, and the fragment as
// text: which elements, connections, links and signals go with it, and that
// its text reads back as the same chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selection/fragment.h"
#include "selection/selection_graphe.h"
#include "tests/chart_invariants.h"
#include "tests/selection_charts.h"

namespace {

using namespace selection_test;

// "conv t1: s0 s1" for the convergence of fragment transition 1 with the
// sub-links of fragment steps 0 and 1, in their order.
std::string resume(const lien_graphique& l) {
    // A link whose convergence is 1 is summarised from its downstream transition; any other value
    // is treated as a divergence and summarised from its upstream transition. Sub-links of type 1
    // are skipped, so only step sub-links appear, as fragment step numbers.
    std::string r = l.convergence == 1 ? "conv t" : "div t";
    r += std::to_string(l.convergence == 1 ? l.trans_aval() : l.trans_amont()) + ":";
    for (const lien_graphique_elem& e : l.liste_liens)
        if (e.type_lien != 1) r += " s" + std::to_string(e.ident);
    return r;
}

// Joins each declaration as name:type with single blanks between them, e.g. a bool and go event
// give "a:bool go:event"; no declarations give the empty string.
std::string noms(const std::vector<gt_declaration_variables>& d) {
    std::string r;
    for (const auto& v : d) r += (r.empty() ? "" : " ") + v.nom_var + ":" + v.type_var;
    return r;
}

// One selection: the step and transition indices in the source chart, the expected link summaries
// in the fragment's table order, and the expected inputs and outputs as noms prints them (empty
// string for none).
struct cas_fragment {
    const char* nom;
    std::vector<int> etapes, transitions;
    std::vector<std::string> liens;  // the fragment's links, summarised
    const char* inputs;
    const char* outputs;
};

// Each case picks elements of one chart by table index, extracts them, and checks in turn the
// counts, the links, the signals, the copied steps, the chart invariants, and finally that the
// written text reads back to the same state.
TEST(SelectionFragmentTest, TakesTheChosenElementsTheirConnectionsAndSignals) {
    const std::vector<cas_fragment> cas = {
        {"a step alone", {1}, {}, {}, "a:bool", "M:bool"},
        {"a transition alone", {}, {0}, {}, "a:bool b:bool", ""},
        {"a branch with its divergence and convergence",
         {1, 2},
         {0, 1},
         {"div t0: s0 s1", "conv t1: s0 s1"},
         "a:bool b:bool go:event",
         "M:bool E:event"},
        {"the whole loop",
         {0, 1, 2},
         {0, 1},
         {"conv t0: s0", "div t0: s1 s2", "conv t1: s1 s2", "div t1: s0"},
         "a:bool b:bool go:event",
         "M:bool E:event"},
        {"links leaving the selection", {1}, {1}, {"conv t0: s0"}, "a:bool go:event", "M:bool"},
    };
    // The same source chart serves every case, so each extraction starts from identical tables.
    const tpen_fichier f = boucle_en_parallele();
    for (const cas_fragment& c : cas) {
        // A fresh selection per case; indices are positions in the source tables, not the numbers
        // the user reads.
        selection_graphe s;
        for (int i : c.etapes) s.ajoute(table_graphe::etapes, i);
        for (int i : c.transitions) s.ajoute(table_graphe::transitions, i);
        const tpen_fichier g = extrait_fragment(f, s);
        // The counts equal the selection sizes, so extraction adds no element beyond those chosen;
        // links come along only as the expected summaries list them.
        EXPECT_EQ(g.nb_etapes, static_cast<int>(c.etapes.size())) << c.nom;
        EXPECT_EQ(g.nb_transitions, static_cast<int>(c.transitions.size())) << c.nom;
        std::vector<std::string> liens;
        for (const lien_graphique& l : g.table_liens) liens.push_back(resume(l));
        EXPECT_EQ(liens, c.liens) << c.nom;
        EXPECT_EQ(noms(g.table_inputs), c.inputs) << c.nom;
        EXPECT_EQ(noms(g.table_outputs), c.outputs) << c.nom;
        // The elements keep their numbers, places and texts.
        for (std::size_t k = 0; k < c.etapes.size(); ++k) {
            const tpen_etape& a = f.table_etapes[static_cast<std::size_t>(c.etapes[k])];
            EXPECT_EQ(g.table_etapes[k].nom_etape, a.nom_etape) << c.nom;
            EXPECT_EQ(g.table_etapes[k].x, a.x) << c.nom;
            EXPECT_EQ(g.table_etapes[k].actions.size(), a.actions.size()) << c.nom;
        }
        // broken lists every invariant the fragment violates and described renders that list as
        // text; an empty string means none.
        EXPECT_EQ(chart_invariants::described(chart_invariants::broken(g)), "") << c.nom;

        // A non-empty refusal means no text was written, so the round trip is skipped with ASSERT
        // rather than parsing an empty text.
        const texte_fragment t = ecrit_fragment(g);
        ASSERT_EQ(t.refus, "") << c.nom;
        // The reread chart must print the same state as the fragment, which checks that writing
        // loses nothing that etat shows.
        const auto lu = relu(t.texte);
        ASSERT_TRUE(lu) << c.nom << "\n" << t.texte;
        EXPECT_EQ(etat(*lu), etat(g)) << c.nom;
    }
}

// In the source E is output 1; the fragment keeps only E, so the action's output index must drop
// to 0 for it to still drive E.
TEST(SelectionFragmentTest, ActionsFollowTheirOutputsNewIndex) {
    const tpen_fichier f = boucle_en_parallele();
    selection_graphe s;
    s.ajoute(table_graphe::etapes, 2);  // drives E, the chart's second output
    const tpen_fichier g = extrait_fragment(f, s);
    ASSERT_EQ(noms(g.table_outputs), "E:event");
    ASSERT_EQ(g.table_etapes[0].actions.size(), 1u);
    EXPECT_EQ(g.table_etapes[0].actions[0].ident_output, 0);
}

// The '-' in the receptivity cannot be written in the text, so writing yields no text and a
// refusal naming the transition by its user number (index 0 is transition 1) and the offending
// character.
TEST(SelectionFragmentTest, ATextTheFileCannotCarryIsRefusedNamingIt) {
    tpen_fichier f = boucle_en_parallele();
    f.table_transitions[0].receptivite = "a-b";
    // tout selects every step, transition and link of the chart.
    const tpen_fichier g = extrait_fragment(f, selection_graphe::tout(f));
    const texte_fragment t = ecrit_fragment(g);
    EXPECT_EQ(t.texte, "");
    EXPECT_NE(t.refus.find("the receptivity of transition 1"), std::string::npos) << t.refus;
    EXPECT_NE(t.refus.find("'-'"), std::string::npos) << t.refus;
}

// A module name with a blank is replaced by "fragment", and the resulting text still reads back.
TEST(SelectionFragmentTest, ANameTheFileCannotCarryGivesWayToFragment) {
    tpen_fichier f = boucle_en_parallele();
    f.nom_module = "my chart";
    const tpen_fichier g = extrait_fragment(f, selection_graphe::tout(f));
    EXPECT_EQ(g.nom_module, "fragment");
    EXPECT_TRUE(relu(ecrit_fragment(g).texte));
}

// Every case must be refused with a reason containing the expected phrase: unrelated text, empty
// text and a chart truncated at 120 characters all give the same message, while a well-formed
// chart with empty sections gets its own.
TEST(SelectionFragmentTest, TextThatIsNoChartIsRefused) {
    struct {
        const char* nom;
        std::string texte;
        const char* dit;
    } cas[] = {
        {"plain words", "hello, world\n", "no kvq chart"},
        {"nothing", "", "no kvq chart"},
        {"a chart cut short", texte(boucle_en_parallele()).substr(0, 120), "no kvq chart"},
        {"a chart without elements",
         "Name: vide\nInput:\nEndInput:\nOutput:\nEndOutput:\nStep:\nEndStep:\nTransition:\n"
         "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n",
         "no step and no transition"},
    };
    for (const auto& c : cas) {
        std::string refus;
        // Whatever reading prints to stderr is captured and thrown away so it does not clutter the
        // test log.
        testing::internal::CaptureStderr();
        const auto g = lit_fragment(c.texte, refus);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(g) << c.nom;
        EXPECT_NE(refus.find(c.dit), std::string::npos) << c.nom << ": " << refus;
    }
}

// dans_cadre selects only what lies wholly inside the frame, with the corners accepted in either
// order. The expected values are table indices, one less than the step and transition numbers in
// the comment below; link 2 is the convergence bar. Moving the right edge to 125 cuts step 3's box
// but not the bar, which ends at 120; moving it to 115 cuts the bar too.
TEST(SelectionFragmentTest, RubberBandTakesWhatLiesWhollyInside) {
    const tpen_fichier f = boucle_en_parallele();
    // Steps 2 and 3 (cells (2,5) and (6,5)), transition 2 at (4,7) and the
    // convergence bar above it at 130, from x 40 to 120 in link units.
    struct {
        const char* nom;
        cadre_liens cadre;
        // Expected indices per table, in ascending order.
        std::vector<int> etapes, transitions, liens;
    } cas[] = {
        {"around the lower half", {30, 85, 130, 148}, {1, 2}, {1}, {2}},
        {"corners in the other order", {130, 148, 30, 85}, {1, 2}, {1}, {2}},
        {"cutting step 3's box, not the bar", {30, 85, 125, 148}, {1}, {1}, {2}},
        {"cutting the bar", {30, 85, 115, 148}, {1}, {1}, {}},
        {"around the convergence bar alone", {35, 125, 125, 135}, {}, {}, {2}},
        {"around nothing", {300, 300, 400, 400}, {}, {}, {}},
    };
    for (const auto& c : cas) {
        const selection_graphe s = selection_graphe::dans_cadre(f, c.cadre);
        EXPECT_EQ(s.indices(table_graphe::etapes), c.etapes) << c.nom;
        EXPECT_EQ(s.indices(table_graphe::transitions), c.transitions) << c.nom;
        EXPECT_EQ(s.indices(table_graphe::liens), c.liens) << c.nom;
    }
}

TEST(SelectionFragmentTest, TheSetAddsTogglesAndForgetsWhatLeftTheChart) {
    const tpen_fichier f = boucle_en_parallele();
    // The loop has 3 steps, 2 transitions and 4 links, so selecting everything gives 9 entries.
    selection_graphe s = selection_graphe::tout(f);
    EXPECT_EQ(s.taille(), 3u + 2u + 4u);
    // bascule removes an index that is present and adds it back when absent.
    s.bascule(table_graphe::etapes, 1);
    EXPECT_FALSE(s.contient(table_graphe::etapes, 1));
    s.bascule(table_graphe::etapes, 1);
    EXPECT_TRUE(s.contient(table_graphe::etapes, 1));
    // ajoute accepts index 40 even though the chart has only 2 transitions; borne then drops every
    // index that is out of range for the chart, bringing the size back to 9.
    s.ajoute(table_graphe::transitions, 40);
    s.borne(f);
    EXPECT_FALSE(s.contient(table_graphe::transitions, 40));
    EXPECT_EQ(s.taille(), 9u);
    s.efface();
    EXPECT_TRUE(s.vide());
}

}  // namespace
