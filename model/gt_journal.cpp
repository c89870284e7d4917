// The primitive changes of the chart, each announced to the attached
// journal before it is made (an append just after), and the renumbering of
// references after an element left its table.
#include "model/gt_norm.h"

tpen_etape& tpen_fichier::etape_a_modifier(int i) {
    if (journal()) journal()->avant_modification(table_graphe::etapes, i);
    return table_etapes[static_cast<std::size_t>(i)];
}

tpen_transition& tpen_fichier::transition_a_modifier(int i) {
    if (journal()) journal()->avant_modification(table_graphe::transitions, i);
    return table_transitions[static_cast<std::size_t>(i)];
}

lien_graphique& tpen_fichier::lien_a_modifier(int i) {
    if (journal()) journal()->avant_modification(table_graphe::liens, i);
    return table_liens[static_cast<std::size_t>(i)];
}

lien_graphique& tpen_fichier::add_fin_lien(const lien_graphique& l) {
    table_liens.push_back(l);
    nb_liens = static_cast<int>(table_liens.size());
    if (journal()) journal()->apres_ajout(table_graphe::liens);
    return table_liens.back();
}

void tpen_fichier::efface_etape(int i) {
    if (journal()) journal()->avant_suppression(table_graphe::etapes, i);
    table_etapes.erase(table_etapes.begin() + i);
    nb_etapes = static_cast<int>(table_etapes.size());
}

void tpen_fichier::efface_transition(int i) {
    if (journal()) journal()->avant_suppression(table_graphe::transitions, i);
    table_transitions.erase(table_transitions.begin() + i);
    nb_transitions = static_cast<int>(table_transitions.size());
}

void tpen_fichier::efface_lien(int i) {
    if (journal()) journal()->avant_suppression(table_graphe::liens, i);
    table_liens.erase(table_liens.begin() + i);
    nb_liens = static_cast<int>(table_liens.size());
}

namespace {

// The kind of sub-link that names an element of the table.
int type_souslien(table_graphe table) {
    return table == table_graphe::etapes ? code_element::etape : code_element::transition;
}

bool nomme(const lien_graphique& l, int type, int k) {
    for (const auto& e : l.liste_liens)
        if (e.type_lien == type && e.ident == k) return true;
    return false;
}

// The sets of a table's elements that hold references to the other table:
// one pass over the table, each set renumbered where it lies.
template <class Element>
void decale_ensembles(std::vector<Element>& table, ensemble_indices Element::*amont,
                      ensemble_indices Element::*aval, int k, int delta) {
    for (Element& e : table) {
        (e.*amont).decale(k, delta);
        (e.*aval).decale(k, delta);
    }
}

}  // namespace

void tpen_fichier::renumerote_apres_suppression(table_graphe table, int k) {
    if (journal_modifications* j = journal()) {
        // The renumbering loses references to k itself: their holders are
        // announced whole.
        if (table == table_graphe::etapes) {
            for (std::size_t t = 0; t < table_transitions.size(); ++t) {
                const tpen_transition& tr = table_transitions[t];
                if (tr.etapes_amont.count(k) || tr.etapes_aval.count(k))
                    j->avant_modification(table_graphe::transitions, static_cast<int>(t));
            }
        } else {
            for (std::size_t s = 0; s < table_etapes.size(); ++s) {
                const tpen_etape& e = table_etapes[s];
                if (e.transitions_amont.count(k) || e.transitions_aval.count(k))
                    j->avant_modification(table_graphe::etapes, static_cast<int>(s));
            }
        }
        for (std::size_t l = 0; l < table_liens.size(); ++l)
            if (nomme(table_liens[l], type_souslien(table), k))
                j->avant_modification(table_graphe::liens, static_cast<int>(l));
        j->avant_renumerotation(table, k);
    }
    decale_references(table, k, -1);
}

void tpen_fichier::decale_references(table_graphe table, int k, int delta) {
    if (table == table_graphe::liens) return;  // nothing names a link by its index
    if (table == table_graphe::etapes)
        decale_ensembles(table_transitions, &tpen_transition::etapes_amont,
                         &tpen_transition::etapes_aval, k, delta);
    else
        decale_ensembles(table_etapes, &tpen_etape::transitions_amont,
                         &tpen_etape::transitions_aval, k, delta);
    const int type = type_souslien(table);
    const std::size_t nl = table_liens.size();
    for (std::size_t i = 0; i < nl; ++i) {
        if (i + 8 < nl) __builtin_prefetch(table_liens[i + 8].liste_liens.data());
        lien_graphique& l = table_liens[i];
        if (delta < 0) {
            l.decrement_identification(type, k);
            continue;
        }
        for (auto& e : l.liste_liens)
            if (e.type_lien == type && e.ident >= k) ++e.ident;
    }
}
