// Small charts for the tests of the selection: a loop with a simultaneous
// divergence and convergence, choices of their elements, and what the tests
// compare of a chart.
#ifndef KVQ_TESTS_SELECTION_CHARTS_H
#define KVQ_TESTS_SELECTION_CHARTS_H

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gtfile/gt_reader.h"
#include "model/gt_norm.h"
#include "selection/selection_graphe.h"

namespace selection_test {

// Step 1 (initial) leads through transition 1 into steps 2 and 3 at once;
// both lead through transition 2 back to step 1. Step 2 drives M while a,
// step 3 drives the event E; transition 1 waits for a * b, transition 2 for
// go. Indices: steps 0, 1, 2; transitions 0, 1; links: the convergence and
// divergence of transition 0, then those of transition 1.
inline tpen_fichier boucle_en_parallele() {
    tpen_fichier f("station", {{"bool", "a"}, {"bool", "b"}, {"event", "go"}, {"bool", "unused"}},
                   {{"bool", "M"}, {"event", "E"}});
    f.add_fin_etape(tpen_etape(code_etape::IS, 1, 4, 1));
    f.add_fin_etape(
        tpen_etape(code_etape::NS, 2, 2, 5, {tpen_action(0, code_qualificatif::N, "a")}));
    f.add_fin_etape(
        tpen_etape(code_etape::NS, 3, 6, 5, {tpen_action(1, code_qualificatif::P, "1")}));
    tpen_transition t1(4, 3, 1), t2(4, 7, 2);
    t1.receptivite = "a * b";
    t2.receptivite = "go";
    f.add_fin_transition(t1);
    f.add_fin_transition(t2);
    f.add_etape_transition_link(0, 0);
    f.add_transition_etape_link(0, 1);
    f.add_transition_etape_link(0, 2);
    f.add_etape_transition_link(1, 1);
    f.add_etape_transition_link(2, 1);
    f.add_transition_etape_link(1, 0);
    f.update_deplacements_liens();
    return f;
}

// The chosen steps, transitions and links, by their indices.
inline selection_graphe choix(const std::vector<int>& etapes, const std::vector<int>& transitions,
                              const std::vector<int>& liens = {}) {
    selection_graphe s;
    for (int i : etapes) s.ajoute(table_graphe::etapes, i);
    for (int i : transitions) s.ajoute(table_graphe::transitions, i);
    for (int i : liens) s.ajoute(table_graphe::liens, i);
    return s;
}

// The chart file's text, as the editor saves it.
inline std::string texte(const tpen_fichier& f) {
    std::ostringstream o;
    f.put_gt(o, f.nom_module.empty() ? "chart" : f.nom_module, f.ens_ident_etapes(),
             f.ens_ident_transitions());
    return o.str();
}

// Everything of the chart: its text, the counts, and the sub-links' sens,
// which the text does not hold.
inline std::string etat(const tpen_fichier& f) {
    std::ostringstream o;
    o << texte(f) << "counts " << f.nb_etapes << ' ' << f.nb_transitions << ' ' << f.nb_liens << ' '
      << f.nb_inputs << ' ' << f.nb_outputs << ' ' << f.nb_assertions << "\nsens";
    for (const auto& l : f.table_liens)
        for (const auto& e : l.liste_liens) o << ' ' << e.sens;
    return o.str();
}

// A chart read back from its own text.
inline std::unique_ptr<tpen_fichier> relu(const std::string& t) {
    std::istringstream in(t);
    std::ostringstream trace;
    return read_gt_stream(in, trace, 0);
}

}  // namespace selection_test

#endif
