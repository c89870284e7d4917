// The spatial index: buckets per table, kept in step through the journal.
#include "spatial/index_spatial.h"

#include <algorithm>

namespace {

std::size_t rang(table_graphe t) { return static_cast<std::size_t>(t); }

}  // namespace

index_spatial::index_spatial(tpen_fichier& f) : graphe(f), suivant(f.journal()) {
    graphe.attache_journal(this);
}

index_spatial::~index_spatial() {
    if (graphe.journal() == this) graphe.attache_journal(suivant);
}

std::size_t index_spatial::taille(table_graphe t) const {
    switch (t) {
    case table_graphe::etapes: return graphe.table_etapes.size();
    case table_graphe::transitions: return graphe.table_transitions.size();
    case table_graphe::liens: return graphe.table_liens.size();
    }
    return 0;
}

boite_liens index_spatial::boite(table_graphe t, int i) const {
    switch (t) {
    case table_graphe::etapes: return etendue_etape(graphe, i);
    case table_graphe::transitions: return etendue_transition(graphe, i);
    case table_graphe::liens: return etendue_lien(graphe, i);
    }
    return {};
}

void index_spatial::relie(int k, bool ajoute) const {
    const lien_graphique& l = graphe.table_liens[static_cast<std::size_t>(k)];
    for (const lien_graphique_elem& e : l.liste_liens) {
        std::vector<std::vector<int>>& par =
            liens_par_element[e.type_lien == code_element::transition ? 1 : 0];
        if (!valid_index(e.ident, par.size())) continue;
        std::vector<int>& v = par[static_cast<std::size_t>(e.ident)];
        const auto p = std::find(v.begin(), v.end(), k);
        if (ajoute && p == v.end()) v.push_back(k);
        if (!ajoute && p != v.end()) {
            *p = v.back();
            v.pop_back();
        }
    }
}

void index_spatial::insere(table_graphe t, int i) const {
    grilles[rang(t)].deplace(i, boite(t, i));
    if (t == table_graphe::liens) relie(i, true);
}

void index_spatial::reconstruit() const {
    a_refaire = false;
    // The lists are emptied rather than made anew, keeping their room.
    liens_par_element[0].resize(graphe.table_etapes.size());
    liens_par_element[1].resize(graphe.table_transitions.size());
    for (auto& par : liens_par_element)
        for (std::vector<int>& v : par) v.clear();
    for (table_graphe t : {table_graphe::etapes, table_graphe::transitions, table_graphe::liens}) {
        const std::size_t n = taille(t);
        grilles[rang(t)].vide(n);
        en_attente[rang(t)].clear();
        attend[rang(t)].assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) insere(t, static_cast<int>(i));
    }
}

void index_spatial::a_jour() const {
    if (!a_refaire)
        for (table_graphe t : {table_graphe::etapes, table_graphe::transitions, table_graphe::liens})
            // A table whose size changed unannounced is read afresh.
            if (grilles[rang(t)].taille() != taille(t)) a_refaire = true;
    if (a_refaire) {
        reconstruit();
        return;
    }
    // The elements of the steps and transitions first: a link's elements
    // must have their room before the link is counted among their links.
    for (table_graphe t : {table_graphe::etapes, table_graphe::transitions, table_graphe::liens}) {
        std::vector<int>& v = en_attente[rang(t)];
        for (int i : v) {
            attend[rang(t)][static_cast<std::size_t>(i)] = 0;
            insere(t, i);
        }
        v.clear();
    }
}

std::vector<int> index_spatial::dans(table_graphe t, const boite_liens& r) const {
    a_jour();
    const std::size_t n = taille(t);
    if (vus.size() < n) vus.resize(n, 0);
    if (++tour == 0) {  // the marks wrapped around: start them afresh
        std::fill(vus.begin(), vus.end(), 0);
        tour = 1;
    }
    std::vector<int> resultat;
    grilles[rang(t)].visite(r, [&](int i) {
        unsigned& vu = vus[static_cast<std::size_t>(i)];
        if (vu == tour) return;
        vu = tour;
        if (boite(t, i).coupe(r)) resultat.push_back(i);
    });
    std::sort(resultat.begin(), resultat.end());
    return resultat;
}

const std::vector<int>& index_spatial::liens_de(table_graphe t, int i) const {
    static const std::vector<int> aucun;
    if (t == table_graphe::liens) return aucun;
    a_jour();
    const std::vector<std::vector<int>>& par =
        liens_par_element[t == table_graphe::transitions ? 1 : 0];
    if (!valid_index(i, par.size())) return aucun;
    return par[static_cast<std::size_t>(i)];
}

// ---------------------------------------------------------------- the journal

void index_spatial::sort(table_graphe t, int i) {
    if (a_refaire) return;
    grille_cases& g = grilles[rang(t)];
    if (!valid_index(i, g.taille()) || g.taille() != taille(t)) {
        a_refaire = true;
        return;
    }
    if (attend[rang(t)][static_cast<std::size_t>(i)]) return;
    // The element keeps its buckets until it comes back: most changes leave
    // it in the same ones. Its links are forgotten while it still names
    // its elements.
    if (t == table_graphe::liens) relie(i, false);
    attend[rang(t)][static_cast<std::size_t>(i)] = 1;
    en_attente[rang(t)].push_back(i);
}

void index_spatial::ajoutes(table_graphe t, std::size_t premier) {
    if (a_refaire) return;
    grille_cases& g = grilles[rang(t)];
    const std::size_t n = taille(t);
    if (g.taille() != premier || premier > n) {
        a_refaire = true;
        return;
    }
    g.agrandit(n);
    attend[rang(t)].resize(n, 1);
    if (t != table_graphe::liens) liens_par_element[t == table_graphe::transitions ? 1 : 0].resize(n);
    for (std::size_t i = premier; i < n; ++i) en_attente[rang(t)].push_back(static_cast<int>(i));
}

void index_spatial::avant_modification(table_graphe table, int index) {
    sort(table, index);
    if (suivant) suivant->avant_modification(table, index);
}

void index_spatial::avant_deplacement(table_graphe table, int index) {
    sort(table, index);
    if (suivant) suivant->avant_deplacement(table, index);
}

void index_spatial::apres_ajout(table_graphe table) {
    ajoutes(table, taille(table) == 0 ? 0 : taille(table) - 1);
    if (suivant) suivant->apres_ajout(table);
}

void index_spatial::apres_ajouts(table_graphe table, int premier) {
    ajoutes(table, premier < 0 ? taille(table) + 1 : static_cast<std::size_t>(premier));
    if (suivant) suivant->apres_ajouts(table, premier);
}

void index_spatial::avant_suppression(table_graphe table, int index) {
    a_refaire = true;
    if (suivant) suivant->avant_suppression(table, index);
}

void index_spatial::avant_renumerotation(table_graphe table, int k) {
    a_refaire = true;
    if (suivant) suivant->avant_renumerotation(table, k);
}

void index_spatial::avant_modification(en_tete partie) {
    // A step's block of actions is as wide as its outputs' names.
    if (partie == en_tete::outputs) a_refaire = true;
    if (suivant) suivant->avant_modification(partie);
}

void index_spatial::avant_suppressions(table_graphe table, const std::vector<int>& indices) {
    a_refaire = true;
    if (suivant) suivant->avant_suppressions(table, indices);
}

void index_spatial::avant_renumerotations(table_graphe table, const std::vector<int>& indices) {
    a_refaire = true;
    if (suivant) suivant->avant_renumerotations(table, indices);
}
