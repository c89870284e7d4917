// Deleting the chosen elements together, with what deleting them one by one
// gives, in one pass over the tables: the links first lose the sub-links of
// what goes, the elements that stay lose their references to it, then the
// deleted elements leave their tables and the references are renumbered
// once for all of them.
#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "selection/cote_lien.h"
#include "selection/edition_groupe.h"

namespace {

// The connections a chosen link takes with it: for each kind of link and
// transition, its steps.
using connexions = std::map<std::pair<int, int>, std::set<int>>;

bool coupee(const connexions& c, int genre, int t, int s) {
    const auto it = c.find({genre, t});
    return it != c.end() && it->second.count(s) != 0;
}

// Copies into `reste` the references of a set that `garde` keeps; true
// when one was left out.
template <class Garde>
bool filtre(const ensemble_indices& e, const Garde& garde, ensemble_indices& reste) {
    bool change = false;
    for (int v : e) {
        if (garde(v))
            reste.insert(reste.end(), v);
        else
            change = true;
    }
    return change;
}

}  // namespace

void supprime_groupe(tpen_fichier& f, const selection_graphe& brute) {
    selection_graphe s = brute;
    s.borne(f);
    if (s.vide()) return;
    const int ns = static_cast<int>(f.table_etapes.size());
    const int nt = static_cast<int>(f.table_transitions.size());
    auto etape_part = [&](int i) { return s.contient(table_graphe::etapes, i); };
    auto transition_part = [&](int i) { return s.contient(table_graphe::transitions, i); };

    // A chosen link cuts the connections it draws between existing elements.
    connexions coupees;
    for (int k : s.indices(table_graphe::liens)) {
        const lien_graphique& l = f.table_liens[static_cast<std::size_t>(k)];
        const int t = transition_du_lien(l);
        if (t < 0 || t >= nt) continue;
        for (int e :
             genre_lien(l) == code_jonction::convergence ? l.etapes_amont() : l.etapes_aval())
            if (e >= 0 && e < ns) coupees[{genre_lien(l), t}].insert(e);
    }

    // Links: chosen ones, and those of a deleted transition, go whole; the
    // others lose the sub-links of deleted elements and of cut connections,
    // and go when no step is left in them.
    std::vector<int> liens_effaces;
    for (std::size_t k = 0; k < f.table_liens.size(); ++k) {
        const int i = static_cast<int>(k);
        const lien_graphique& l = f.table_liens[k];
        const int conv = genre_lien(l);
        const int t = transition_du_lien(l);
        if (s.contient(table_graphe::liens, i) || transition_part(t)) {
            liens_effaces.push_back(i);
            continue;
        }
        auto garde = [&](const lien_graphique_elem& e) {
            if (e.type_lien == code_element::transition) return !transition_part(e.ident);
            return !etape_part(e.ident) && !coupee(coupees, conv, t, e.ident);
        };
        if (std::all_of(l.liste_liens.begin(), l.liste_liens.end(), garde)) continue;
        std::vector<lien_graphique_elem> reste;
        for (const lien_graphique_elem& e : l.liste_liens)
            if (garde(e)) reste.push_back(e);
        if (std::none_of(reste.begin(), reste.end(), [](const lien_graphique_elem& e) {
                return e.type_lien != code_element::transition;
            })) {
            liens_effaces.push_back(i);
            continue;
        }
        f.lien_a_modifier(i).liste_liens = std::move(reste);
    }

    // Steps and transitions that stay lose their references to what goes:
    // a deleted element, or a connection a chosen link cut (a step's
    // transitions below it are on the convergence side, above it on the
    // divergence side, and the other way round for a transition's steps).
    using code_jonction::convergence;
    using code_jonction::divergence;
    for (int i = 0; i < ns; ++i) {
        if (etape_part(i)) continue;
        auto garde = [&](int genre) {
            return
                [&, genre](int t) { return !transition_part(t) && !coupee(coupees, genre, t, i); };
        };
        const tpen_etape& e = f.table_etapes[static_cast<std::size_t>(i)];
        ensemble_indices amont, aval;
        const bool change = filtre(e.transitions_amont, garde(divergence), amont) |
                            filtre(e.transitions_aval, garde(convergence), aval);
        if (!change) continue;
        tpen_etape& m = f.etape_a_modifier(i);
        m.transitions_amont = std::move(amont);
        m.transitions_aval = std::move(aval);
    }
    for (int i = 0; i < nt; ++i) {
        if (transition_part(i)) continue;
        auto garde = [&](int genre) {
            return [&, genre](int e) { return !etape_part(e) && !coupee(coupees, genre, i, e); };
        };
        const tpen_transition& t = f.table_transitions[static_cast<std::size_t>(i)];
        ensemble_indices amont, aval;
        const bool change = filtre(t.etapes_amont, garde(convergence), amont) |
                            filtre(t.etapes_aval, garde(divergence), aval);
        if (!change) continue;
        tpen_transition& m = f.transition_a_modifier(i);
        m.etapes_amont = std::move(amont);
        m.etapes_aval = std::move(aval);
    }

    const std::vector<int> etapes = s.indices(table_graphe::etapes);
    const std::vector<int> transitions = s.indices(table_graphe::transitions);
    f.efface_elements(table_graphe::liens, liens_effaces);
    f.efface_elements(table_graphe::etapes, etapes);
    f.efface_elements(table_graphe::transitions, transitions);
    f.renumerote_apres_suppressions(table_graphe::etapes, etapes);
    f.renumerote_apres_suppressions(table_graphe::transitions, transitions);
}
