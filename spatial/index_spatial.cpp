// The spatial index: buckets per table, kept in step through the journal.
#include "spatial/index_spatial.h"

#include <algorithm>

namespace {

std::size_t rang(table_graphe t) { return static_cast<std::size_t>(t); }

// Whether the indices increase strictly and lie below n.
bool croissants(const std::vector<int>& v, std::size_t n) {
    for (std::size_t j = 0; j < v.size(); ++j)
        if (v[j] < 0 || static_cast<std::size_t>(v[j]) >= n || (j > 0 && v[j] <= v[j - 1]))
            return false;
    return !v.empty();
}

// The number of v's indices (increasing) below i.
int dessous(const std::vector<int>& v, int i) {
    return static_cast<int>(std::lower_bound(v.begin(), v.end(), i) - v.begin());
}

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

int index_spatial::selon_index(int type_lien, int ident) const {
    const std::size_t u = type_lien == code_element::transition ? 1 : 0;
    if (attendu[u] != attente::renumerotation) return ident;
    // The link still counts as before the erasure.
    const std::vector<int>& partis = indices_attendus[u];
    if (std::binary_search(partis.begin(), partis.end(), ident)) return -1;
    return ident - dessous(partis, ident);
}

void index_spatial::relie(int k, bool ajoute) const {
    const lien_graphique& l = graphe.table_liens[static_cast<std::size_t>(k)];
    for (const lien_graphique_elem& e : l.liste_liens) {
        std::vector<std::vector<int>>& par =
            liens_par_element[e.type_lien == code_element::transition ? 1 : 0];
        const int ident = selon_index(e.type_lien, e.ident);
        if (!valid_index(ident, par.size())) continue;
        std::vector<int>& v = par[static_cast<std::size_t>(ident)];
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
    ++constructions_;
    for (table_graphe t : {table_graphe::etapes, table_graphe::transitions, table_graphe::liens}) {
        attendu[rang(t)] = attente::rien;
        indices_attendus[rang(t)].clear();
    }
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
            // A table whose size changed unannounced is read afresh, as is
            // one whose references were left counting differently.
            if (grilles[rang(t)].taille() != taille(t) || attendu[rang(t)] != attente::rien)
                a_refaire = true;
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
    std::vector<int> resultat;
    if (constructions_ == 0 && a_refaire) {
        // Never built yet: every element is read, as the build would.
        const std::size_t n = taille(t);
        for (std::size_t i = 0; i < n; ++i)
            if (boite(t, static_cast<int>(i)).coupe(r)) resultat.push_back(static_cast<int>(i));
        return resultat;
    }
    a_jour();
    const std::size_t n = taille(t);
    if (vus.size() < n) vus.resize(n, 0);
    if (++tour == 0) {  // the marks wrapped around: start them afresh
        std::fill(vus.begin(), vus.end(), 0);
        tour = 1;
    }
    grilles[rang(t)].visite(r, [&](int i, bool sur) {
        unsigned& vu = vus[static_cast<std::size_t>(i)];
        if (vu == tour) return;
        vu = tour;
        // The box is worked out only for the elements at the rectangle's edges.
        if (sur || boite(t, i).coupe(r)) resultat.push_back(i);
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

void index_spatial::efface(table_graphe t, const std::vector<int>& indices) {
    const std::size_t r = rang(t);
    grille_cases& g = grilles[r];
    if (a_refaire) return;
    if (g.taille() != taille(t) || !croissants(indices, g.taille()) || attendu[r] != attente::rien) {
        a_refaire = true;
        return;
    }
    // The links leaving forget their elements while they still name them.
    if (t == table_graphe::liens)
        for (int k : indices)
            if (!attend[r][static_cast<std::size_t>(k)]) relie(k, false);
    g.efface(indices);
    const bool seul = indices.size() == 1;
    const int k = indices.front();
    // The new index of a remaining element.
    auto abaisse = [&](int i) { return seul ? (i > k ? i - 1 : i) : i - dessous(indices, i); };
    std::vector<char>& a = attend[r];
    std::vector<int>& v = en_attente[r];
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](int i) { return std::binary_search(indices.begin(), indices.end(), i); }),
            v.end());
    for (int& i : v) i = abaisse(i);
    if (t == table_graphe::liens) {
        for (int i : indices) a[static_cast<std::size_t>(i)] = 2;
        a.erase(std::remove(a.begin(), a.end(), 2), a.end());
        for (auto& par : liens_par_element)
            for (std::vector<int>& l : par)
                for (int& i : l) i = abaisse(i);
        return;
    }
    // The lists follow the elements: the links naming the ones after them
    // are about to name fewer.
    std::vector<std::vector<int>>& par = liens_par_element[t == table_graphe::transitions ? 1 : 0];
    std::size_t ecrit = 0, j = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (j < indices.size() && static_cast<std::size_t>(indices[j]) == i) {
            ++j;
            continue;
        }
        a[ecrit] = a[i];
        if (ecrit != i) par[ecrit] = std::move(par[i]);
        ++ecrit;
    }
    a.resize(ecrit);
    par.resize(ecrit);
    // Until the references follow, a link names the elements as before;
    // nothing names the last ones.
    if (static_cast<std::size_t>(k) < ecrit) {
        attendu[r] = attente::renumerotation;
        indices_attendus[r] = indices;
    }
}

void index_spatial::insere_places(table_graphe t, const std::vector<int>& indices) {
    const std::size_t r = rang(t);
    grille_cases& g = grilles[r];
    const std::size_t n = g.taille() + indices.size();
    if (!croissants(indices, n)) {
        a_refaire = true;
        return;
    }
    g.insere(indices);
    const bool seul = indices.size() == 1;
    const int k = indices.front();
    // The gaps between new places, whose count at or below an old index
    // is how far it goes up.
    std::vector<int> ecarts;
    if (!seul)
        for (std::size_t j = 0; j < indices.size(); ++j) ecarts.push_back(indices[j] - static_cast<int>(j));
    auto releve = [&](int i) {
        return seul ? (i >= k ? i + 1 : i)
                    : i + static_cast<int>(std::upper_bound(ecarts.begin(), ecarts.end(), i) - ecarts.begin());
    };
    std::vector<int>& v = en_attente[r];
    for (int& i : v) i = releve(i);
    for (int i : indices) v.push_back(i);
    // The new elements wait for the next look-up; the others keep their marks.
    std::vector<char>& a = attend[r];
    std::vector<char> anciens;
    anciens.swap(a);
    a.assign(n, 1);
    for (std::size_t i = 0; i < anciens.size(); ++i)
        a[static_cast<std::size_t>(releve(static_cast<int>(i)))] = anciens[i];
    if (t == table_graphe::liens) {
        for (auto& par : liens_par_element)
            for (std::vector<int>& l : par)
                for (int& i : l) i = releve(i);
        return;
    }
    std::vector<std::vector<int>>& par = liens_par_element[t == table_graphe::transitions ? 1 : 0];
    par.resize(n);
    std::size_t lu = n - indices.size(), j = indices.size();
    for (std::size_t i = n; j > 0;) {
        --i;
        if (static_cast<std::size_t>(indices[j - 1]) == i) {
            par[i].clear();
            --j;
        } else {
            par[i] = std::move(par[--lu]);
        }
    }
}

void index_spatial::avant_suppression(table_graphe table, int index) {
    efface(table, {index});
    if (suivant) suivant->avant_suppression(table, index);
}

void index_spatial::avant_suppressions(table_graphe table, const std::vector<int>& indices) {
    efface(table, indices);
    if (suivant) suivant->avant_suppressions(table, indices);
}

void index_spatial::renumerotees(table_graphe table, const std::vector<int>& indices) {
    // The references follow the erasure the index already made; nothing
    // names links by their index.
    const std::size_t r = rang(table);
    if (attendu[r] == attente::renumerotation && indices_attendus[r] == indices) {
        attendu[r] = attente::rien;
        indices_attendus[r].clear();
    } else if (table != table_graphe::liens && attendu[r] == attente::rien && !indices.empty() &&
               static_cast<std::size_t>(indices.front()) >= taille(table)) {
        // The last elements went: no reference lies above them.
    } else if (table != table_graphe::liens) {
        a_refaire = true;
    }
}

void index_spatial::avant_renumerotations(table_graphe table, const std::vector<int>& indices) {
    renumerotees(table, indices);
    if (suivant) suivant->avant_renumerotations(table, indices);
}

void index_spatial::avant_renumerotation(table_graphe table, int k) {
    renumerotees(table, {k});
    if (suivant) suivant->avant_renumerotation(table, k);
}

void index_spatial::releves(table_graphe table, const std::vector<int>& indices) {
    // The elements take their places now, so that the links, renumbered
    // next, name them as the index counts them; they arrive later.
    const std::size_t r = rang(table);
    if (!a_refaire) {
        if (grilles[r].taille() != taille(table) || attendu[r] != attente::rien) {
            a_refaire = true;
        } else {
            insere_places(table, indices);
            attendu[r] = attente::insertion;
            indices_attendus[r] = indices;
        }
    }
}

void index_spatial::avant_releves(table_graphe table, const std::vector<int>& indices) {
    releves(table, indices);
    if (suivant) suivant->avant_releves(table, indices);
}

void index_spatial::avant_releve(table_graphe table, int k) {
    releves(table, {k});
    if (suivant) suivant->avant_releve(table, k);
}

void index_spatial::insertions(table_graphe table, const std::vector<int>& indices) {
    const std::size_t r = rang(table);
    if (!a_refaire) {
        if (attendu[r] == attente::insertion && indices_attendus[r] == indices) {
            attendu[r] = attente::rien;  // their places were made with the raise
            indices_attendus[r].clear();
        } else if (grilles[r].taille() != taille(table) || attendu[r] != attente::rien) {
            a_refaire = true;
        } else {
            insere_places(table, indices);
        }
    }
}

void index_spatial::avant_insertions(table_graphe table, const std::vector<int>& indices) {
    insertions(table, indices);
    if (suivant) suivant->avant_insertions(table, indices);
}

void index_spatial::avant_insertion(table_graphe table, int index) {
    insertions(table, {index});
    if (suivant) suivant->avant_insertion(table, index);
}

void index_spatial::avant_modification(en_tete partie) {
    // A step's block of actions is as wide as its outputs' names.
    if (partie == en_tete::outputs) a_refaire = true;
    if (suivant) suivant->avant_modification(partie);
}
