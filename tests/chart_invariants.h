// The invariants of a chart that editing keeps, checked one by one, so that
// a caller can tell which ones an edit broke among those that held before it
// (a chart read from a hostile file may break some from the start). Used by
// the model's property tests and by the chart fuzz target.
#ifndef KVQ_TESTS_CHART_INVARIANTS_H
#define KVQ_TESTS_CHART_INVARIANTS_H

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "model/gt_norm.h"

namespace chart_invariants {

// One bit per invariant.
enum : unsigned {
    // nb_etapes, nb_transitions and nb_liens equal the sizes of their tables.
    counts = 1u << 0,
    // A transition's steps above and below name it back among their
    // transitions below and above, and the other way round.
    mirrored_references = 1u << 1,
    // A link has one transition sub-link, naming a transition, and at least
    // one step sub-link naming a step; each sub-link's sens fits the link's
    // kind; a transition has at most one link of each kind.
    well_formed_links = 1u << 2,
    // Every connection of a step and a transition has exactly one sub-link,
    // and every step sub-link a connection.
    one_sublink_per_connection = 1u << 3,
    // Every polyline starts on its link's junction level and ends at its
    // element's centre, as the editor draws and re-routes them.
    geometry = 1u << 4,
};

// The invariants `f` breaks, as bits.
inline unsigned broken(const tpen_fichier& f) {
    unsigned bits = 0;
    const int steps = static_cast<int>(f.table_etapes.size());
    const int transitions = static_cast<int>(f.table_transitions.size());

    if (f.nb_etapes != steps || f.nb_transitions != transitions ||
        f.nb_liens != static_cast<int>(f.table_liens.size()))
        bits |= counts;

    const auto mirrored = [&] {
        for (int t = 0; t < transitions; ++t) {
            const tpen_transition& tr = f.table_transitions[t];
            for (int s : tr.etapes_amont)
                if (s < 0 || s >= steps || !f.table_etapes[s].transitions_aval.count(t)) return false;
            for (int s : tr.etapes_aval)
                if (s < 0 || s >= steps || !f.table_etapes[s].transitions_amont.count(t)) return false;
        }
        for (int s = 0; s < steps; ++s) {
            const tpen_etape& st = f.table_etapes[s];
            for (int t : st.transitions_aval)
                if (t < 0 || t >= transitions || !f.table_transitions[t].etapes_amont.count(s))
                    return false;
            for (int t : st.transitions_amont)
                if (t < 0 || t >= transitions || !f.table_transitions[t].etapes_aval.count(s))
                    return false;
        }
        return true;
    };
    if (!mirrored()) bits |= mirrored_references;

    // Links per (kind, transition).
    std::map<std::pair<int, int>, int> links_of;
    bool formed = true, placed = true;
    for (const lien_graphique& l : f.table_liens) {
        const bool conv = l.convergence == code_jonction::convergence;
        int own = -1, transition_sublinks = 0, step_sublinks = 0;
        for (const lien_graphique_elem& e : l.liste_liens) {
            if (e.type_lien == code_element::transition) {
                own = e.ident;
                ++transition_sublinks;
                formed &= e.sens == (conv ? 2 : 3);
            } else {
                ++step_sublinks;
                formed &= e.sens == (conv ? 3 : 2) && e.ident >= 0 && e.ident < steps;
            }
        }
        formed &= transition_sublinks == 1 && step_sublinks > 0 && own >= 0 && own < transitions;
        ++links_of[{conv, own}];
        for (const lien_graphique_elem& e : l.liste_liens) {
            const auto& c = e.ligne.coords;
            const bool known = e.type_lien == code_element::transition ? e.ident >= 0 && e.ident < transitions
                                                : e.ident >= 0 && e.ident < steps;
            if (c.size() < 4 || c.size() % 2 || c[1] != l.mon_y() || !known) {
                placed = false;
                continue;
            }
            const int x = e.type_lien == code_element::transition ? f.table_transitions[e.ident].x : f.table_etapes[e.ident].x;
            const int y = e.type_lien == code_element::transition ? f.table_transitions[e.ident].y : f.table_etapes[e.ident].y;
            placed &= c[c.size() - 2] == 20L * x && c.back() == 20L * y;
        }
    }
    for (const auto& kind_and_transition : links_of) formed &= kind_and_transition.second == 1;
    if (!formed) bits |= well_formed_links;

    // Step sub-links per (kind, transition, step).
    std::map<std::tuple<int, int, int>, int> sublinks;
    for (const lien_graphique& l : f.table_liens) {
        const int own = l.convergence == code_jonction::convergence ? l.trans_aval() : l.trans_amont();
        for (const lien_graphique_elem& e : l.liste_liens)
            if (e.type_lien != code_element::transition) ++sublinks[{l.convergence == code_jonction::convergence, own, e.ident}];
    }
    bool one_each = true;
    std::size_t connections = 0;
    for (const tpen_transition& tr : f.table_transitions)
        connections += tr.etapes_amont.size() + tr.etapes_aval.size();
    for (const auto& entry : sublinks) {
        const int conv = std::get<0>(entry.first), t = std::get<1>(entry.first);
        const int s = std::get<2>(entry.first);
        one_each &= entry.second == 1 && t >= 0 && t < transitions &&
                    (conv ? f.table_transitions[t].etapes_amont
                          : f.table_transitions[t].etapes_aval).count(s) == 1;
    }
    one_each &= connections == sublinks.size();
    if (!one_each) bits |= one_sublink_per_connection;

    if (!placed) bits |= geometry;
    return bits;
}

// What the invariants of `bits` say, one line each.
inline std::string described(unsigned bits) {
    static const std::pair<unsigned, const char*> texts[] = {
        {counts, "a count differs from its table's size"},
        {mirrored_references, "a step-transition reference is not mirrored"},
        {well_formed_links, "a link is malformed or shares its transition with another"},
        {one_sublink_per_connection, "a connection and the sub-links disagree"},
        {geometry, "a polyline is off its junction or its element"},
    };
    std::string lines;
    for (const auto& t : texts)
        if (bits & t.first) lines += std::string(t.second) + "\n";
    return lines;
}

}  // namespace chart_invariants

#endif
