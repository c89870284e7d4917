// The editor's edits of single elements and of the declarations: moves with
// the links following, and what the dialogs give back. Each change goes
// through the chart's primitive changes, so that the journal hears of it.
#include <utility>

#include "model/gt_norm.h"

namespace {

template <class V>
bool dans(int i, const V& table) {
    return i >= 0 && static_cast<std::size_t>(i) < table.size();
}

}  // namespace

void tpen_fichier::deplace_etape(int i, int x, int y) {
    if (!dans(i, table_etapes)) return;
    if (journal()) journal()->avant_deplacement(table_graphe::etapes, i);
    table_etapes[static_cast<std::size_t>(i)].x = x;
    table_etapes[static_cast<std::size_t>(i)].y = y;
    update_deplacements_liens();
}

void tpen_fichier::deplace_transition(int i, int x, int y) {
    if (!dans(i, table_transitions)) return;
    if (journal()) journal()->avant_deplacement(table_graphe::transitions, i);
    table_transitions[static_cast<std::size_t>(i)].x = x;
    table_transitions[static_cast<std::size_t>(i)].y = y;
    update_deplacements_liens();
}

void tpen_fichier::deplace_jonction(int k, long x, long y) {
    if (!dans(k, table_liens)) return;
    lien_a_modifier(k).update_deplacements(x, y);
}

void tpen_fichier::deplace_segment(int k, int sub, int seg, long x, long y) {
    if (!dans(k, table_liens)) return;
    lien_a_modifier(k).update_deplacements_souslien(sub, seg, x, y);
    update_deplacements_liens();
}

void tpen_fichier::remplace_etape(int i, const tpen_etape& e) {
    if (dans(i, table_etapes)) etape_a_modifier(i) = e;
}

void tpen_fichier::remplace_transition(int i, const tpen_transition& t) {
    if (dans(i, table_transitions)) transition_a_modifier(i) = t;
}

void tpen_fichier::remplace_inputs(std::vector<gt_declaration_variables> inputs) {
    if (journal()) journal()->avant_modification(en_tete::inputs);
    table_inputs = std::move(inputs);
    nb_inputs = static_cast<int>(table_inputs.size());
}

void tpen_fichier::remplace_assertions(std::vector<std::string> assertions) {
    if (journal()) journal()->avant_modification(en_tete::assertions);
    table_assertions = std::move(assertions);
    nb_assertions = static_cast<int>(table_assertions.size());
}

void tpen_fichier::remplace_nom_module(const std::string& nom) {
    if (journal()) journal()->avant_modification(en_tete::nom_module);
    nom_module = nom;
}
