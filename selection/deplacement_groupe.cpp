// Moving the chosen elements together.
#include <algorithm>
#include <climits>
#include <iterator>

#include "selection/edition_groupe.h"
#include "model/reroutage_partiel.h"
#include "spatial/index_spatial.h"
#include "spatial/liens_a_suivre.h"
#include "view/hit_boxes.h"

namespace {

// Whether every sub-link of the link names a chosen element.
bool lien_entier(const lien_graphique& l, const selection_graphe& s) {
    if (l.liste_liens.empty()) return false;
    for (const lien_graphique_elem& e : l.liste_liens) {
        const table_graphe t = e.type_lien == code_element::transition ? table_graphe::transitions
                                                                       : table_graphe::etapes;
        if (!s.contient(t, e.ident)) return false;
    }
    return true;
}

// The move cut so that positions p + d of the chosen elements stay within
// [0, LIMITE_CELLULE], or go no further out than they already are.
int borne_decalage(int d, long pmin, long pmax) {
    long r = d;
    r = std::max(r, std::min(0L, -pmin));
    r = std::min(r, std::max(0L, LIMITE_CELLULE - pmax));
    return static_cast<int>(r);
}

template <class Element>
void etendue(const std::vector<Element>& table, const std::vector<int>& choisis, long& xmin,
             long& xmax, long& ymin, long& ymax) {
    for (int i : choisis) {
        const Element& e = table[static_cast<std::size_t>(i)];
        xmin = std::min(xmin, static_cast<long>(e.x));
        xmax = std::max(xmax, static_cast<long>(e.x));
        ymin = std::min(ymin, static_cast<long>(e.y));
        ymax = std::max(ymax, static_cast<long>(e.y));
    }
}

// The links a move of the chosen elements may change: the chosen links,
// those joined to a chosen step or transition, and those of the transitions
// next to a chosen step (their junction may follow the step's level). No
// other link changes when the chart's links were re-routed before the move.
// With an index they are looked up element by element, unless hundreds of
// steps and transitions are chosen and the chart holds few links more:
// reading the links through once then costs less than looking up the links
// of each.
std::vector<int> liens_touches(const tpen_fichier& f, const selection_graphe& s,
                               const std::vector<int>& etapes,
                               const std::vector<int>& transitions, const index_spatial* index) {
    // Below this many chosen steps and transitions, or above this many links
    // per chosen one, the look-up costs less.
    constexpr std::size_t peu_de_choisis = 256, liens_par_choisi = 4;
    const std::size_t nb_choisis = etapes.size() + transitions.size();
    if (index &&
        (nb_choisis < peu_de_choisis || f.table_liens.size() > liens_par_choisi * nb_choisis)) {
        std::vector<int> liens = liens_a_suivre(f, *index, etapes, transitions);
        const std::vector<int> liens_choisis = s.indices(table_graphe::liens);
        std::vector<int> tous;
        std::set_union(liens.begin(), liens.end(), liens_choisis.begin(), liens_choisis.end(),
                       std::back_inserter(tous));
        return tous;
    }
    std::vector<char> voisine(f.table_transitions.size(), 0);
    for (int t : transitions) voisine[static_cast<std::size_t>(t)] = 1;
    for (int i : etapes) {
        const tpen_etape& e = f.table_etapes[static_cast<std::size_t>(i)];
        for (const ensemble_indices* v : {&e.transitions_amont, &e.transitions_aval})
            for (int t : *v)
                if (valid_index(t, voisine.size())) voisine[static_cast<std::size_t>(t)] = 1;
    }
    std::vector<int> liens;
    for (std::size_t k = 0; k < f.table_liens.size(); ++k) {
        const int i = static_cast<int>(k);
        bool touche = s.contient(table_graphe::liens, i);
        for (const lien_graphique_elem& e : f.table_liens[k].liste_liens)
            touche = touche || (e.type_lien == code_element::transition
                                    ? valid_index(e.ident, voisine.size()) &&
                                          voisine[static_cast<std::size_t>(e.ident)]
                                    : s.contient(table_graphe::etapes, e.ident));
        if (touche) liens.push_back(i);
    }
    return liens;
}

template <class Element>
void place(tpen_fichier& f, std::vector<Element>& table, table_graphe t,
           const std::vector<int>& choisis, int dx, int dy) {
    for (int i : choisis) {
        if (f.journal()) f.journal()->avant_deplacement(t, i);
        Element& e = table[static_cast<std::size_t>(i)];
        e.x += dx;
        e.y += dy;
    }
}

}  // namespace

decalage_cellules deplace_groupe(tpen_fichier& f, const selection_graphe& brute, int dx, int dy,
                                 const index_spatial* index) {
    selection_graphe s = brute;
    s.borne(f);
    const std::vector<int> etapes = s.indices(table_graphe::etapes);
    const std::vector<int> transitions = s.indices(table_graphe::transitions);
    long xmin = LONG_MAX, xmax = LONG_MIN, ymin = LONG_MAX, ymax = LONG_MIN;
    etendue(f.table_etapes, etapes, xmin, xmax, ymin, ymax);
    etendue(f.table_transitions, transitions, xmin, xmax, ymin, ymax);
    decalage_cellules fait;
    if (xmin <= xmax) {
        fait.dx = borne_decalage(dx, xmin, xmax);
        fait.dy = borne_decalage(dy, ymin, ymax);
    } else {
        fait.dy = dy;  // junction bars alone move up and down
    }
    if (fait.dx == 0 && fait.dy == 0) return fait;

    // Found before anything changes: the index follows the changes below.
    const std::vector<int> liens = liens_touches(f, s, etapes, transitions, index);
    const long ux = 20L * fait.dx, uy = 20L * fait.dy;
    for (int i : liens) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (lien_entier(f.table_liens[k], s)) {
            for (lien_graphique_elem& e : f.lien_a_modifier(i).liste_liens)
                for (std::size_t c = 0; c + 1 < e.ligne.coords.size(); c += 2) {
                    e.ligne.coords[c] += ux;
                    e.ligne.coords[c + 1] += uy;
                }
        } else if (s.contient(table_graphe::liens, i) && fait.dy != 0) {
            f.deplace_jonction(i, 0, niveau_barre(f.table_liens[k]) + uy);
        }
    }
    place(f, f.table_etapes, table_graphe::etapes, etapes, fait.dx, fait.dy);
    place(f, f.table_transitions, table_graphe::transitions, transitions, fait.dx, fait.dy);
    update_deplacements_liens(f, liens);
    return fait;
}
