// The structural and syntactic checks of a whole chart. Each check answers
// with an empty text when the chart passes; apart from the signal checks,
// which list every offender, each names only the first offender in table
// order. Repeated numbers and positions are found through an index rather
// than by comparing every pair, so large charts are checked quickly.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/chart_expression_checker.h"
#include "model/gt_norm.h"
#include "support/flat_index.h"

namespace {

std::string nom_transition(const tpen_transition& t) { return "t" + std::to_string(t.num_grafcet); }

std::string noms_avec_espace(const std::vector<gt_declaration_variables>& table) {
    std::string out;
    for (const gt_declaration_variables& d : table) {
        const std::string& nom = d.nom_var;
        if (nom.find(' ') != std::string::npos) out += "\"" + nom + "\"\n";
    }
    return out;
}

// A grid cell as one hash key.
std::uint64_t cellule(int x, int y) {
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(y);
}

// First pair (i, j), i < j, of elements in the same cell, pairs ordered by i
// then j: i is the first element whose cell holds another one, and j the
// next element in that cell. Returns false when no two elements share a cell.
template <class T>
bool premiere_superposition(const std::vector<T>& table, int n, int& i, int& j) {
    const auto cellule_de = [&table](int k) { return cellule(table[k].x, table[k].y); };
    // The first occupant of each cell.
    kvq::flat_index<std::uint64_t, decltype(cellule_de)> premiers(static_cast<std::size_t>(n),
                                                                 cellule_de);
    bool found = false;
    for (int k = 0; k < n; ++k) {
        const int premier = premiers.insert(cellule_de(k), k);
        // k shares the cell of an earlier element. Keep the pair whose first
        // element comes first; the first k met for it is the cell's second.
        if (premier != k && (!found || premier < i)) {
            i = premier;
            j = k;
            found = true;
        }
    }
    return found;
}

}  // namespace

std::string tpen_fichier::verif_syntaxe_inputs() const {
    return noms_avec_espace(table_inputs);
}

std::string tpen_fichier::verif_syntaxe_outputs() const {
    return noms_avec_espace(table_outputs);
}

int tpen_fichier::verif_existence_etape_initiale() const {
    for (int i = 0; i < table_size(table_etapes); ++i) {
        if (code_etape::initiale(table_etapes[i].type_etape)) return 1;
    }
    return 0;
}

std::string tpen_fichier::verif_traitement_tout_type_etape_vnqt() const {
    // The kinds from MS on, in code order: none of them is treated yet.
    static const char* const noms[] = {"Macro Step",
                                       "Begin Macro Step",
                                       "End Macro Step",
                                       "Encapsulated Step",
                                       "Encapsulated Initial Step",
                                       "Start Encapsulated Step",
                                       "Start Encapsulated Initial Step"};
    for (int i = 0; i < table_size(table_etapes); ++i) {
        const int t = table_etapes[i].type_etape;
        if (t >= code_etape::MS && t <= code_etape::dernier) return noms[t - code_etape::MS];
    }
    return std::string();
}

std::string tpen_fichier::verif_noms_identiques_etapes() const {
    const int n = table_size(table_etapes);
    // The first step whose number appears again is the first of the
    // repeated numbers' first occurrences.
    const auto nom_de = [this](int k) { return std::string_view(table_etapes[k].nom_etape); };
    kvq::flat_index<std::string_view, decltype(nom_de)> premiere(static_cast<std::size_t>(n), nom_de);
    int first = n;
    for (int i = 0; i < n; ++i) {
        const int occurrence = premiere.insert(nom_de(i), i);
        if (occurrence != i) first = std::min(first, occurrence);
    }
    return first < n ? table_etapes[first].nom_etape : std::string();
}

std::string tpen_fichier::verif_non_existence_receptivite_vide() const {
    for (int i = 0; i < table_size(table_transitions); ++i)
        if (table_transitions[i].receptivite.empty()) return nom_transition(table_transitions[i]);
    return std::string();
}

std::string tpen_fichier::verif_aucune_superposition_transition(std::string& autre) const {
    int i = 0;
    int j = 0;
    if (!premiere_superposition(table_transitions, table_size(table_transitions), i, j))
        return std::string();
    autre = nom_transition(table_transitions[j]);
    return nom_transition(table_transitions[i]);
}

std::string tpen_fichier::verif_aucune_receptivite_syntaxe_incorrect(std::string& recep) const {
    chart_expression_checker vocabulaire(*this);
    for (int i = 0; i < table_size(table_transitions); ++i) {
        const tpen_transition& t = table_transitions[i];
        if (!vocabulaire.receptivite_valide(t.receptivite)) {
            recep = t.receptivite;
            return nom_transition(t);
        }
    }
    return std::string();
}

std::string tpen_fichier::verif_aucune_superposition_etape(std::string& autre) const {
    int i = 0;
    int j = 0;
    if (!premiere_superposition(table_etapes, table_size(table_etapes), i, j))
        return std::string();
    autre = table_etapes[j].nom_etape;
    return table_etapes[i].nom_etape;
}

std::string tpen_fichier::verif_aucune_superposition_etape_transition(std::string& etape) const {
    // The first step of each occupied cell.
    const int n = table_size(table_etapes);
    const auto cellule_de = [this](int s) { return cellule(table_etapes[s].x, table_etapes[s].y); };
    kvq::flat_index<std::uint64_t, decltype(cellule_de)> premiere_etape(static_cast<std::size_t>(n),
                                                                       cellule_de);
    for (int s = 0; s < n; ++s) premiere_etape.insert(cellule_de(s), s);
    for (int i = 0; i < table_size(table_transitions); ++i) {
        const tpen_transition& t = table_transitions[i];
        const int s = premiere_etape.find(cellule(t.x, t.y));
        if (s >= 0) {
            etape = table_etapes[s].nom_etape;
            return nom_transition(t);
        }
    }
    return std::string();
}

std::string tpen_fichier::verif_connexion_transition() const {
    for (int i = 0; i < table_size(table_transitions); ++i) {
        const tpen_transition& t = table_transitions[i];
        if (t.etapes_amont.empty() && t.etapes_aval.empty()) return nom_transition(t);
    }
    return std::string();
}
