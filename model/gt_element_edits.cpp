// The editor's edits of single elements and of the declarations: moves with
// the links following, and what the dialogs give back. Each change goes
// through the chart's primitive changes, so that the journal hears of it.
#include <utility>

#include "model/gt_norm.h"

namespace {

// A step or a transition goes to cell (x, y); the links follow.
template <class Element>
void place(tpen_fichier& f, std::vector<Element>& table, table_graphe t, int i, int x, int y) {
    if (!valid_index(i, table.size())) return;
    if (f.journal()) f.journal()->avant_deplacement(t, i);
    table[static_cast<std::size_t>(i)].x = x;
    table[static_cast<std::size_t>(i)].y = y;
    f.update_deplacements_liens();
}

}  // namespace

void tpen_fichier::deplace_etape(int i, int x, int y) {
    place(*this, table_etapes, table_graphe::etapes, i, x, y);
}

void tpen_fichier::deplace_transition(int i, int x, int y) {
    place(*this, table_transitions, table_graphe::transitions, i, x, y);
}

void tpen_fichier::deplace_jonction(int k, long x, long y) {
    if (!valid_index(k, table_liens.size())) return;
    lien_a_modifier(k).update_deplacements(x, y);
}

void tpen_fichier::deplace_segment(int k, int sub, int seg, long x, long y) {
    if (!valid_index(k, table_liens.size())) return;
    lien_a_modifier(k).update_deplacements_souslien(sub, seg, x, y);
    update_deplacements_liens();
}

void tpen_fichier::remplace_etape(int i, const tpen_etape& e) {
    if (valid_index(i, table_etapes.size())) etape_a_modifier(i) = e;
}

void tpen_fichier::remplace_transition(int i, const tpen_transition& t) {
    if (valid_index(i, table_transitions.size())) transition_a_modifier(i) = t;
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
