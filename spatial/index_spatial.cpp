// The spatial index: buckets per table, kept in step through the journal.
#include "spatial/index_spatial.h"

#include <algorithm>

namespace {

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

void index_spatial::elements_du_lien(int k) const {
    elements_.clear();
    // Mostly the links name elements as the index counts them.
    const bool comme_index = attendu[0] != attente::renumerotation && attendu[1] != attente::renumerotation;
    for (const lien_graphique_elem& e : graphe.table_liens[static_cast<std::size_t>(k)].liste_liens) {
        const int u = e.type_lien == code_element::transition ? 1 : 0;
        const int i = comme_index ? e.ident : selon_index(e.type_lien, e.ident);
        const std::vector<int>& ids = numeros_[static_cast<std::size_t>(u)].id_de;
        if (valid_index(i, ids.size())) elements_.push_back({u, ids[static_cast<std::size_t>(i)]});
    }
}

void index_spatial::classe(int id, const element_lie* debut, const element_lie* fin, bool ajoute) const {
    for (const element_lie* e = debut; e != fin; ++e) {
        std::vector<int>& v =
            liens_par_element[static_cast<std::size_t>(e->table)][static_cast<std::size_t>(e->id)];
        const auto p = std::find(v.begin(), v.end(), id);
        if (ajoute && p == v.end()) v.push_back(id);
        if (!ajoute && p != v.end()) {
            *p = v.back();
            v.pop_back();
        }
    }
}

void index_spatial::reclasse(int id, int k) const {
    elements_du_lien(k);
    int& d = anciens_de[static_cast<std::size_t>(id)];
    if (d >= 0) {
        const element_lie* avant = &anciens[static_cast<std::size_t>(d) + 1];
        const std::size_t n = static_cast<std::size_t>(anciens[static_cast<std::size_t>(d)].table);
        d = -1;
        // A link moved with its elements names the same ones: nothing to do.
        if (n == elements_.size() && std::equal(avant, avant + n, elements_.begin())) return;
        classe(id, avant, avant + n, false);
    }
    classe(id, elements_.data(), elements_.data() + elements_.size(), true);
}

void index_spatial::reconstruit() const {
    a_refaire = false;
    ++constructions_;
    for (table_graphe t : {table_graphe::etapes, table_graphe::transitions, table_graphe::liens}) {
        const std::size_t r = rang(t), n = taille(t);
        attendu[r] = attente::rien;
        indices_attendus[r].clear();
        numeros& num = numeros_[r];
        num.id_de.resize(n);
        num.index_de.resize(n);
        for (std::size_t i = 0; i < n; ++i) num.id_de[i] = num.index_de[i] = static_cast<int>(i);
        grilles[r].vide(n);
        en_attente[r].clear();
        attend[r].assign(n, 0);
    }
    // The lists are emptied rather than made anew, keeping their room.
    liens_par_element[0].resize(graphe.table_etapes.size());
    liens_par_element[1].resize(graphe.table_transitions.size());
    for (auto& par : liens_par_element)
        for (std::vector<int>& v : par) v.clear();
    anciens_de.assign(graphe.table_liens.size(), -1);
    anciens.clear();
    for (table_graphe t : {table_graphe::etapes, table_graphe::transitions, table_graphe::liens}) {
        const std::size_t n = taille(t);
        for (std::size_t i = 0; i < n; ++i) grilles[rang(t)].place(static_cast<int>(i), boite(t, static_cast<int>(i)));
    }
    for (std::size_t k = 0; k < graphe.table_liens.size(); ++k) {
        elements_du_lien(static_cast<int>(k));
        classe(static_cast<int>(k), elements_.data(), elements_.data() + elements_.size(), true);
    }
}

void index_spatial::met_a_jour() const {
    if (!a_refaire)
        for (table_graphe t : {table_graphe::etapes, table_graphe::transitions, table_graphe::liens})
            // A table whose size changed unannounced is read afresh, as is
            // one whose references were left counting differently.
            if (numeros_[rang(t)].id_de.size() != taille(t) || attendu[rang(t)] != attente::rien)
                a_refaire = true;
    if (a_refaire) {
        reconstruit();
        return;
    }
    // The elements of the steps and transitions first: a link's elements
    // must have their ids before the link is filed under them.
    for (table_graphe t : {table_graphe::etapes, table_graphe::transitions, table_graphe::liens}) {
        const std::size_t r = rang(t);
        const std::vector<int>& index_de = numeros_[r].index_de;
        for (int id : en_attente[r]) {
            const int i = index_de[static_cast<std::size_t>(id)];
            if (i < 0) continue;  // it left since
            attend[r][static_cast<std::size_t>(id)] = 0;
            grilles[r].deplace(id, boite(t, i));
            if (t == table_graphe::liens) reclasse(id, i);
        }
        en_attente[r].clear();
    }
    anciens.clear();
}

std::vector<int> index_spatial::dans(table_graphe t, const boite_liens& r) const {
    std::vector<int> resultat;
    if (jamais_construit()) {
        // Never built yet: every element is read, as the build would.
        const std::size_t n = taille(t);
        for (std::size_t i = 0; i < n; ++i)
            if (boite(t, static_cast<int>(i)).coupe(r)) resultat.push_back(static_cast<int>(i));
        return resultat;
    }
    a_jour();
    const std::vector<int>& index_de = numeros_[rang(t)].index_de;
    if (vus.size() < index_de.size()) vus.resize(index_de.size(), 0);
    if (++tour == 0) {  // the marks wrapped around: start them afresh
        std::fill(vus.begin(), vus.end(), 0);
        tour = 1;
    }
    grilles[rang(t)].visite(r, [&](int id, bool sur) {
        unsigned& vu = vus[static_cast<std::size_t>(id)];
        if (vu == tour) return;
        vu = tour;
        const int i = index_de[static_cast<std::size_t>(id)];
        // The box is worked out only for the elements at the rectangle's edges.
        if (sur || boite(t, i).coupe(r)) resultat.push_back(i);
    });
    std::sort(resultat.begin(), resultat.end());
    return resultat;
}

const std::vector<int>& index_spatial::liens_de(table_graphe t, int i) const {
    liens_.clear();
    pour_liens_de(t, i, [this](int k) { liens_.push_back(k); });
    return liens_;
}

// ---------------------------------------------------------------- the journal

void index_spatial::sort(table_graphe t, int i) {
    if (a_refaire) return;
    const std::size_t r = rang(t);
    const std::vector<int>& ids = numeros_[r].id_de;
    if (!valid_index(i, ids.size()) || ids.size() != taille(t)) {
        a_refaire = true;
        return;
    }
    const int id = ids[static_cast<std::size_t>(i)];
    if (attend[r][static_cast<std::size_t>(id)]) return;
    // The element keeps its buckets until it comes back: most changes leave
    // it in the same ones. A link keeps its place in its elements' lists
    // too; the elements it names now are kept aside.
    if (t == table_graphe::liens) {
        elements_du_lien(i);
        anciens_de[static_cast<std::size_t>(id)] = static_cast<int>(anciens.size());
        anciens.push_back({static_cast<int>(elements_.size()), -1});
        anciens.insert(anciens.end(), elements_.begin(), elements_.end());
    }
    attend[r][static_cast<std::size_t>(id)] = 1;
    en_attente[r].push_back(id);
}

int index_spatial::nouvel_id(table_graphe t) {
    const std::size_t r = rang(t);
    numeros& n = numeros_[r];
    const int id = static_cast<int>(n.index_de.size());
    n.index_de.push_back(-1);
    grilles[r].agrandit(n.index_de.size());
    attend[r].push_back(1);
    en_attente[r].push_back(id);
    if (t == table_graphe::liens)
        anciens_de.push_back(-1);
    else
        liens_par_element[r].emplace_back();
    // When the ids of elements that left outnumber the others, the index is
    // built again, its ids counted afresh.
    if (n.index_de.size() > 2 * n.id_de.size() + 1024) a_refaire = true;
    return id;
}

void index_spatial::ajoutes(table_graphe t, std::size_t premier) {
    if (a_refaire) return;
    numeros& n = numeros_[rang(t)];
    const std::size_t total = taille(t);
    if (n.id_de.size() != premier || premier > total) {
        a_refaire = true;
        return;
    }
    for (std::size_t i = premier; i < total; ++i) {
        const int id = nouvel_id(t);
        n.id_de.push_back(id);
        n.index_de[static_cast<std::size_t>(id)] = static_cast<int>(i);
    }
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
    if (a_refaire) return;
    numeros& n = numeros_[r];
    if (n.id_de.size() != taille(t) || !croissants(indices, n.id_de.size()) || attendu[r] != attente::rien) {
        a_refaire = true;
        return;
    }
    for (int k : indices) {
        const std::size_t id = static_cast<std::size_t>(n.id_de[static_cast<std::size_t>(k)]);
        if (t == table_graphe::liens) {
            // A link leaves the lists it is filed under: those kept aside
            // while it changes, those it names otherwise.
            const int d = anciens_de[id];
            if (d >= 0) {
                const element_lie* e = &anciens[static_cast<std::size_t>(d) + 1];
                classe(static_cast<int>(id), e, e + anciens[static_cast<std::size_t>(d)].table, false);
                anciens_de[id] = -1;
            } else if (!attend[r][id]) {
                elements_du_lien(k);
                classe(static_cast<int>(id), elements_.data(), elements_.data() + elements_.size(), false);
            }
        } else {
            std::vector<int>().swap(liens_par_element[r][id]);
        }
        grilles[r].retire(static_cast<int>(id));
        attend[r][id] = 0;
        n.index_de[id] = -1;
    }
    // The ids after the first one erased go down in one pass.
    const std::size_t premier = static_cast<std::size_t>(indices.front());
    std::size_t ecrit = premier, j = 0;
    for (std::size_t i = premier; i < n.id_de.size(); ++i) {
        if (j < indices.size() && static_cast<std::size_t>(indices[j]) == i) {
            ++j;
            continue;
        }
        const int id = n.id_de[i];
        n.id_de[ecrit] = id;
        n.index_de[static_cast<std::size_t>(id)] = static_cast<int>(ecrit);
        ++ecrit;
    }
    n.id_de.resize(ecrit);
    // Until the references follow, a link names the steps and transitions
    // as before; nothing names the last ones.
    if (t != table_graphe::liens && premier < ecrit) {
        attendu[r] = attente::renumerotation;
        indices_attendus[r] = indices;
    }
}

void index_spatial::insere_places(table_graphe t, const std::vector<int>& indices) {
    numeros& n = numeros_[rang(t)];
    const std::size_t ancienne = n.id_de.size(), total = ancienne + indices.size();
    if (!croissants(indices, total)) {
        a_refaire = true;
        return;
    }
    // From the end, so that every id moves once; those below the first new
    // place stay. The new elements wait for the next look-up.
    n.id_de.resize(total);
    std::size_t lu = ancienne, j = indices.size();
    for (std::size_t i = total; j > 0;) {
        --i;
        int id;
        if (static_cast<std::size_t>(indices[j - 1]) == i) {
            id = nouvel_id(t);
            --j;
        } else {
            id = n.id_de[--lu];
        }
        n.id_de[i] = id;
        n.index_de[static_cast<std::size_t>(id)] = static_cast<int>(i);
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
        if (numeros_[r].id_de.size() != taille(table) || attendu[r] != attente::rien) {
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
        } else if (numeros_[r].id_de.size() != taille(table) || attendu[r] != attente::rien) {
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
