// Export then import gives back the chart: the same steps (numbers, kinds,
// positions), transitions (numbers, receptivities, positions), connections,
// signals, actions and assertions, with nothing reported lost. Link
// polylines may be re-routed, so links compare by kind, transition and steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gtfile/gt_text_rules.h"
#include "interop/plcopen_export.h"
#include "interop/plcopen_import.h"
#include "tests/interop_test_support.h"

using namespace interop_test;

namespace {

// The chart after a PLCopen round trip in memory; fails the test on any note.
std::string apres_aller_retour(const tpen_fichier& f, bool avec_liens) {
    std::ostringstream xml;
    std::vector<std::string> notes_export;
    ecrit_plcopen(xml, f, notes_export);
    const resultat_import r = importe_plcopen_octets(xml.str());
    if (!r.chart) {
        ADD_FAILURE() << r.erreur;
        return "";
    }
    for (const std::string& n : r.notes) ADD_FAILURE() << "import note: " << n;
    return resume(*r.chart, avec_liens);
}

// Whether the chart's links are those its connections call for, one
// convergence and one divergence per transition, as the editor keeps them.
// Charts written by hand may lack some; the import draws them all.
bool liens_complets(const tpen_fichier& f) {
    int attendus = 0;
    for (int t = 0; t < f.nb_transitions; ++t)
        attendus += !f.table_transitions[t].etapes_amont.empty() + !f.table_transitions[t].etapes_aval.empty();
    if (attendus != f.nb_liens) return false;
    for (const lien_graphique& l : f.table_liens) {
        const int t = l.convergence ? l.trans_aval() : l.trans_amont();
        if (t < 0 || t >= f.nb_transitions) return false;
        const tpen_transition& tr = f.table_transitions[t];
        if ((l.convergence ? l.etapes_amont() : l.etapes_aval()) != (l.convergence ? tr.etapes_amont : tr.etapes_aval))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- random charts

class generateur {
public:
    explicit generateur(unsigned graine) : rng_(graine) {}

    tpen_fichier chart() {
        tpen_fichier f;
        f.nom_module = "gen_" + std::to_string(entier(0, 999));
        for (int i = entier(0, 4); i > 0; --i) f.table_inputs.push_back({pile() ? "bool" : "event", "i" + std::to_string(i)});
        for (int i = entier(0, 3); i > 0; --i) f.table_outputs.push_back({pile() ? "bool" : "event", "o" + std::to_string(i)});
        f.nb_inputs = static_cast<int>(f.table_inputs.size());
        f.nb_outputs = static_cast<int>(f.table_outputs.size());
        const int etapes = entier(0, 12);
        for (int s = 0; s < etapes; ++s) {
            // Numbers may repeat, as the chart file allows.
            tpen_etape e(entier(1, 9), static_cast<unsigned long>(entier(0, 40)), entier(-3, 25), entier(-3, 40));
            for (int a = entier(0, 3); a > 0; --a)
                e.actions.push_back(tpen_action(f.nb_outputs ? entier(-1, f.nb_outputs - 1) : -1,
                                                entier(code_qualificatif::premier, code_qualificatif::dernier),
                                                pile() ? "1" : expression(f)));
            f.add_fin_etape(e);
        }
        const int transitions = entier(0, 12);
        for (int t = 0; t < transitions; ++t) {
            tpen_transition tr(entier(-3, 25), entier(-3, 40), entier(-5, 30));
            tr.receptivite = entier(0, 5) == 0 ? std::string() : receptivite(f);
            f.add_fin_transition(tr);
            for (int k = etapes ? entier(0, 3) : 0; k > 0; --k) f.add_etape_transition_link(entier(0, etapes - 1), t);
            for (int k = etapes ? entier(0, 3) : 0; k > 0; --k) f.add_transition_etape_link(t, entier(0, etapes - 1));
        }
        for (int a = entier(0, 3); a > 0; --a) f.table_assertions.push_back(expression(f));
        f.nb_assertions = static_cast<int>(f.table_assertions.size());
        return f;
    }

private:
    int entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    bool pile() { return entier(0, 1) == 0; }
    template <std::size_t N>
    const char* un(const char* const (&choix)[N]) { return choix[entier(0, static_cast<int>(N) - 1)]; }

    std::string operande(const tpen_fichier& f) {
        switch (entier(0, 6)) {
            case 0: return un({"1", "0", "tick"});
            case 1: return std::string(un({"X", "RE", "FE"})) + std::to_string(entier(0, 40));
            case 2: {
                // A temporisation, on a step or on an input.
                const std::string v = pile() || !f.nb_inputs ? "X" + std::to_string(entier(0, 40))
                                                              : f.table_inputs[entier(0, f.nb_inputs - 1)].nom_var;
                const std::string d1 = un({"3s", "500ms", "2min"}), d2 = un({"1s", "250ms"});
                switch (entier(0, 2)) {
                    case 0: return d1 + "/" + v;
                    case 1: return v + "/" + d2;
                    default: return d1 + "/" + v + "/" + d2;
                }
            }
            default:
                return f.nb_inputs ? f.table_inputs[entier(0, f.nb_inputs - 1)].nom_var : std::string("x");
        }
    }

    // Expressions in kvq's own words and spacing, or any text a chart file
    // can hold.
    std::string expression(const tpen_fichier& f, int profondeur = 0) {
        if (entier(0, 9) == 0) {
            static const std::string lettres = "ab !#$%&'()*+,./:;<=>?[]\\_{}~`X1";
            std::string s;
            for (int i = entier(1, 12); i > 0; --i) s += lettres[entier(0, static_cast<int>(lettres.size()) - 1)];
            return s;
        }
        const std::string espace = pile() ? " " : "";
        std::string s;
        for (int n = entier(0, 2); n > 0; --n) s += std::string(un({"!", "not ", "NOT "})) + espace;
        if (profondeur < 2 && entier(0, 3) == 0)
            s += std::string(un({"(", "["})) + espace + expression(f, profondeur + 1) + espace + un({")", "]"});
        else
            s += operande(f);
        if (profondeur < 3 && pile())
            s += " " + std::string(un({"+", "or", "OR", "*", "and", "AND"})) + " " + expression(f, profondeur + 1);
        return s;
    }

    std::string receptivite(const tpen_fichier& f) {
        return entier(0, 4) == 0 ? expression(f) + ":" + (pile() ? expression(f) : std::string()) : expression(f);
    }

    std::mt19937 rng_;
};

}  // namespace

TEST(PlcopenRoundTrip, ExamplesAndFixtures) {
    for (const std::string& chemin :
         {std::string(KVQ_SOURCE_DIR) + "/examples/tank.gt", std::string(KVQ_SOURCE_DIR) + "/examples/demo.gt",
          std::string(KVQ_FIXTURES) + "/check_correct.gt", std::string(KVQ_FIXTURES) + "/check_errors.gt",
          std::string(KVQ_FIXTURES) + "/highest_step_4_transition_7.gt", std::string(KVQ_FIXTURES) + "/negative_numbers.gt",
          std::string(KVQ_FIXTURES) + "/pdf_parallel_branches.gt", std::string(KVQ_FIXTURES) + "/smallest_chart.gt",
          std::string(KVQ_FIXTURES) + "/qualifiers.gt"}) {
        SCOPED_TRACE(chemin);
        const std::unique_ptr<tpen_fichier> f = lit_chart(chemin);
        ASSERT_TRUE(f);
        const bool liens = liens_complets(*f);
        EXPECT_EQ(apres_aller_retour(*f, liens), resume(*f, liens));
    }
}

TEST(PlcopenRoundTrip, GeneratedCharts) {
    generateur g(20240613);
    for (int i = 0; i < 200; ++i) {
        const tpen_fichier genere = g.chart();
        // The chart as kvq saves and reads it back: the charts kvq can save.
        ASSERT_FALSE(gt_first_unwritable_text(genere).found());
        const std::string gt = fichier("generated.gt");
        ASSERT_TRUE(genere.put_gt(gt, genere.nom_module, genere.ens_ident_etapes(), genere.ens_ident_transitions()));
        const std::unique_ptr<tpen_fichier> f = lit_chart(gt);
        ASSERT_TRUE(f) << slurp(gt);
        SCOPED_TRACE(slurp(gt));
        ASSERT_TRUE(liens_complets(*f));
        EXPECT_EQ(apres_aller_retour(*f, true), resume(*f));
    }
}

// Through the tool: the file kvq-tool plcopen writes, imported by kvq-tool
// plcopen-import, reads back as the chart exported, without a note.
TEST(PlcopenRoundTrip, ThroughTheTool) {
    const std::string source = std::string(KVQ_SOURCE_DIR) + "/examples/tank.gt";
    const std::string xml = fichier("tank.xml"), gt = fichier("tank_back.gt");
    const run_result aller = run_tool({"plcopen", source, xml});
    EXPECT_EQ(aller.status, 0) << aller.err;
    const run_result retour = run_tool({"plcopen-import", xml, gt});
    EXPECT_EQ(retour.status, 0);
    EXPECT_EQ(retour.err, "");
    const std::unique_ptr<tpen_fichier> avant = lit_chart(source), apres = lit_chart(gt);
    ASSERT_TRUE(avant && apres);
    EXPECT_EQ(resume(*apres), resume(*avant));
}

// Temporisations and the nine qualifiers go out and come back. A step's
// delayed activity is said in ST with the step's time, so other tools read
// it; other temporisations travel in kvq's data, and each is listed.
TEST(PlcopenRoundTrip, TemporisationsAndQualifiers) {
    tpen_fichier f("timed", {{"bool", "a"}}, {{"bool", "out"}});
    for (int s = 1; s <= 3; ++s) f.add_fin_etape(tpen_etape(s == 1 ? code_etape::IS : code_etape::NS, s, 3, 4 * s - 2));
    for (int q = code_qualificatif::premier; q <= code_qualificatif::dernier; ++q)
        f.table_etapes[1].actions.push_back(tpen_action(0, q, q == code_qualificatif::N ? "!2s/X2" : "1"));
    const char* receptivites[] = {"3s/X1", "a * 500ms/X2", "X3/5s + 2min/a"};
    for (int t = 0; t < 3; ++t) {
        tpen_transition tr(3, 4 * t + 4, t + 1);
        tr.receptivite = receptivites[t];
        f.add_fin_transition(tr);
        f.add_etape_transition_link(t, t);
        f.add_transition_etape_link(t, (t + 1) % 3);
    }
    std::ostringstream xml;
    std::vector<std::string> notes;
    ecrit_plcopen(xml, f, notes);
    const std::string texte = xml.str();
    EXPECT_NE(texte.find("<ST><xhtml:p>(S1.X AND S1.T &gt;= T#3s)</xhtml:p></ST>"), std::string::npos);
    EXPECT_NE(texte.find("<ST><xhtml:p>a AND (S2.X AND S2.T &gt;= T#500ms)</xhtml:p></ST>"), std::string::npos);
    EXPECT_EQ(texte.find("receptivity=\"3s/X1\""), std::string::npos);
    EXPECT_NE(texte.find("receptivity=\"X3/5s + 2min/a\""), std::string::npos);
    for (const char* q : {"N", "R", "S", "P", "L", "D", "SD", "DS", "SL"})
        EXPECT_NE(texte.find(std::string("qualifier=\"") + q + "\""), std::string::npos) << q;
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        "transition T3: receptivity 'X3/5s + 2min/a' has no inline ST form; the ST says 'S3.X OR a', "
                        "kvq's text is kept in kvq's data"),
              notes.end());
    EXPECT_EQ(apres_aller_retour(f, true), resume(f));
}
