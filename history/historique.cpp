#include "history/historique.h"

#include <algorithm>
#include <utility>

namespace {

std::size_t rang(table_graphe t) { return static_cast<std::size_t>(t); }

// Where i lies, or would go, in the sorted v: first looked for just after
// the place found last (a gesture's notices mostly come in increasing order,
// and again in the same order at every event of a drag), by halving
// otherwise.
std::size_t place_de(const std::vector<int>& v, int i, std::size_t& dernier) {
    std::size_t c = std::min(dernier, v.size());
    if (c < v.size() && v[c] < i) ++c;
    if ((c == v.size() || v[c] >= i) && (c == 0 || v[c - 1] < i)) return dernier = c;
    return dernier = static_cast<std::size_t>(std::lower_bound(v.begin(), v.end(), i) - v.begin());
}

bool contient(const std::vector<int>& v, int i, std::size_t& dernier) {
    const std::size_t c = place_de(v, i, dernier);
    return c < v.size() && v[c] == i;
}

// Adds i to a sorted set of indices; false when it was there.
bool insere(std::vector<int>& v, int i, std::size_t& dernier) {
    const std::size_t c = place_de(v, i, dernier);
    if (c < v.size() && v[c] == i) return false;
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(c), i);
    return true;
}

// Element i left its table: it is forgotten, the later ones move down.
void retire(std::vector<int>& v, int i) {
    const auto place = std::lower_bound(v.begin(), v.end(), i);
    auto suite = v.erase(place, std::upper_bound(place, v.end(), i));
    for (; suite != v.end(); ++suite) --*suite;
}

std::size_t taille_table(const tpen_fichier& f, table_graphe table) {
    switch (table) {
    case table_graphe::etapes: return f.table_etapes.size();
    case table_graphe::transitions: return f.table_transitions.size();
    case table_graphe::liens: return f.table_liens.size();
    }
    return 0;
}

// The elements at `indices` (increasing) left their table together.
void retire_groupe(std::vector<int>& v, const std::vector<int>& indices) {
    std::size_t ecrit = 0;
    for (int i : v) {
        const auto place = std::lower_bound(indices.begin(), indices.end(), i);
        if (place != indices.end() && *place == i) continue;
        v[ecrit++] = i - static_cast<int>(place - indices.begin());
    }
    v.resize(ecrit);
}

}  // namespace

historique::historique(tpen_fichier& f) : graphe(f) { graphe.attache_journal(this); }

historique::~historique() {
    if (graphe.journal() == this) graphe.attache_journal(nullptr);
}

void historique::debut_geste(const compteurs_edition& c) {
    fin_geste(c);
    derniers = c;
    ouvert = true;
    en_cours.avant = c;
}

void historique::ouvre_si_besoin() {
    ++revision_;  // every change of the chart comes through here
    if (!ouvert) debut_geste(derniers);
}

void historique::fin_geste(const compteurs_edition& c) {
    derniers = c;
    if (!ouvert) return;
    ouvert = false;
    pas fait = std::move(en_cours);
    fait.apres = c;
    en_cours = pas();
    const bool sans_effet =
        !structurel && std::all_of(fait.enregistrements.begin(), fait.enregistrements.end(),
                                   [this](const std::unique_ptr<enregistrement>& e) {
                                       return e->sans_effet(graphe);
                                   });
    structurel = false;
    for (auto& v : gardes) v.clear();
    for (auto& v : places) v.clear();
    std::fill(std::begin(en_tetes_gardes), std::end(en_tetes_gardes), false);
    // A gesture that leaves the chart as it was is no step.
    if (sans_effet) return;
    pas_faits.resize(courant);
    if (enregistre > static_cast<long>(courant)) enregistre = -1;
    fait.enregistrements.shrink_to_fit();
    pas_faits.push_back(std::move(fait));
    ++courant;
}

bool historique::annule(compteurs_edition& c) {
    fin_geste(c);
    if (courant == 0) return false;
    pas& p = pas_faits[--courant];
    ++revision_;
    rejoue = true;
    for (auto e = p.enregistrements.rbegin(); e != p.enregistrements.rend(); ++e) {
        if (graphe.journal() && graphe.journal() != this) (*e)->annonce(*graphe.journal(), true);
        (*e)->bascule(graphe, true);
    }
    rejoue = false;
    c = derniers = p.avant;
    return true;
}

bool historique::retablit(compteurs_edition& c) {
    fin_geste(c);
    if (courant == pas_faits.size()) return false;
    pas& p = pas_faits[courant++];
    ++revision_;
    rejoue = true;
    for (auto& e : p.enregistrements) {
        if (graphe.journal() && graphe.journal() != this) e->annonce(*graphe.journal(), false);
        e->bascule(graphe, false);
    }
    rejoue = false;
    c = derniers = p.apres;
    return true;
}

bool historique::modifie() const {
    return (ouvert && !en_cours.enregistrements.empty()) ||
           static_cast<long>(courant) != enregistre;
}

void historique::marque_enregistre(const compteurs_edition& c) {
    fin_geste(c);
    enregistre = static_cast<long>(courant);
}

std::size_t historique::octets() const {
    std::size_t n = sizeof(*this) + bloc(pas_faits.capacity() * sizeof(pas));
    for (const pas& p : pas_faits) {
        n += bloc(p.enregistrements.capacity() * sizeof(std::unique_ptr<enregistrement>));
        for (const auto& e : p.enregistrements) n += e->octets();
    }
    return n;
}

void historique::ajoute(std::unique_ptr<enregistrement> e) {
    en_cours.enregistrements.push_back(std::move(e));
}

void historique::avant_modification(table_graphe table, int index) {
    if (rejoue) return;  // what undo and redo change is told on, not recorded
    ouvre_si_besoin();
    if (insere(gardes[rang(table)], index, derniers_gardes[rang(table)]))
        ajoute(image_element(graphe, table, index));
}

void historique::avant_deplacement(table_graphe table, int index) {
    if (rejoue) return;  // what undo and redo change is told on, not recorded
    ouvre_si_besoin();
    // An element kept whole is put back whole, its position with it.
    if (contient(gardes[rang(table)], index, derniers_gardes[rang(table)])) return;
    if (insere(places[rang(table)], index, derniers_places[rang(table)]))
        ajoute(position_element(graphe, table, index));
}

void historique::apres_ajout(table_graphe table) {
    if (rejoue) return;  // what undo and redo change is told on, not recorded
    ouvre_si_besoin();
    structurel = true;
    const int index = static_cast<int>(taille_table(graphe, table)) - 1;
    // Undone, the new element leaves the table with whatever it became.
    insere(gardes[rang(table)], index, derniers_gardes[rang(table)]);
    ajoute(ajout_element(table, index));
}

void historique::apres_ajouts(table_graphe table, int premier) {
    if (rejoue) return;  // what undo and redo change is told on, not recorded
    ouvre_si_besoin();
    structurel = true;
    const std::size_t taille = taille_table(graphe, table);
    // Undone, the new elements leave the table with whatever they became;
    // their indices lie above every kept one.
    std::vector<int>& g = gardes[rang(table)];
    for (int i = premier; i < static_cast<int>(taille); ++i)
        if (g.empty() || g.back() < i) g.push_back(i);
    ajoute(ajout_elements(table, premier, static_cast<int>(taille) - premier));
}

void historique::avant_suppression(table_graphe table, int index) {
    if (rejoue) return;  // what undo and redo change is told on, not recorded
    ouvre_si_besoin();
    structurel = true;
    ajoute(suppression_element(graphe, table, index));
    retire(gardes[rang(table)], index);
    retire(places[rang(table)], index);
}

void historique::avant_renumerotation(table_graphe table, int k) {
    if (rejoue) return;  // what undo and redo change is told on, not recorded
    ouvre_si_besoin();
    structurel = true;
    ajoute(renumerotation(table, k));
}

void historique::avant_modification(en_tete partie) {
    if (rejoue) return;  // what undo and redo change is told on, not recorded
    ouvre_si_besoin();
    bool& garde = en_tetes_gardes[static_cast<std::size_t>(partie)];
    if (garde) return;
    garde = true;
    ajoute(image_en_tete(graphe, partie));
}

void historique::avant_suppressions(table_graphe table, const std::vector<int>& indices) {
    if (rejoue) return;  // what undo and redo change is told on, not recorded
    ouvre_si_besoin();
    structurel = true;
    ajoute(suppression_elements(graphe, table, indices));
    retire_groupe(gardes[rang(table)], indices);
    retire_groupe(places[rang(table)], indices);
}

void historique::avant_renumerotations(table_graphe table, const std::vector<int>& indices) {
    if (rejoue) return;  // what undo and redo change is told on, not recorded
    ouvre_si_besoin();
    structurel = true;
    ajoute(renumerotation_groupee(table, indices));
}
