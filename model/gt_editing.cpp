// Structural editing of the chart: appending, joining, removing connections
// and links, deleting steps and transitions with renumbering of every index.
#include <algorithm>
#include <iostream>

#include "model/gt_norm.h"

namespace {

bool in_range(int i, int n) { return i >= 0 && i < n; }

// Live part of a table: its count, never beyond what the table holds.
template <class V>
int live(int nb, const V& table) {
    return std::min(nb, static_cast<int>(table.size()));
}

bool step_ok(const tpen_fichier& f, int s) { return in_range(s, live(f.nb_etapes, f.table_etapes)); }

bool transition_ok(const tpen_fichier& f, int t) {
    return in_range(t, live(f.nb_transitions, f.table_transitions));
}

bool has_step_sublink(const lien_graphique& l, int s) {
    for (const auto& e : l.liste_liens)
        if (e.type_lien == 0 && e.ident == s) return true;
    return false;
}

// Lowers by one every index above `gone`; an index equal to it is dropped.
std::set<int> renumber_after_delete(const std::set<int>& ids, int gone) {
    std::set<int> r;
    for (int i : ids) {
        if (i < gone)
            r.insert(i);
        else if (i > gone)
            r.insert(i - 1);
    }
    return r;
}

}  // namespace

tpen_etape& tpen_fichier::add_fin_etape(const tpen_etape& e) {
    table_etapes.push_back(e);
    nb_etapes = static_cast<int>(table_etapes.size());
    return table_etapes.back();
}

tpen_transition& tpen_fichier::add_fin_transition(const tpen_transition& t) {
    table_transitions.push_back(t);
    nb_transitions = static_cast<int>(table_transitions.size());
    return table_transitions.back();
}

void tpen_fichier::add_etape_transition_link(int s, int t) {
    if (!step_ok(*this, s) || !transition_ok(*this, t)) return;
    tpen_etape& e = table_etapes[s];
    tpen_transition& tr = table_transitions[t];
    e.transitions_aval.insert(t);
    tr.etapes_amont.insert(s);
    for (auto& l : table_liens) {
        if (l.trans_aval() != t) continue;
        // A pair already drawn keeps its single sub-link.
        if (!has_step_sublink(l, s)) l.add_etape_transition_sublink(s, e.x, e.y, t, tr.x, tr.y);
        return;
    }
    lien_graphique l;
    l.add_etape_transition_sublink(s, e.x, e.y, t, tr.x, tr.y);
    table_liens.push_back(l);
    nb_liens = static_cast<int>(table_liens.size());
}

void tpen_fichier::add_transition_etape_link(int t, int s) {
    if (!step_ok(*this, s) || !transition_ok(*this, t)) return;
    tpen_etape& e = table_etapes[s];
    tpen_transition& tr = table_transitions[t];
    tr.etapes_aval.insert(s);
    e.transitions_amont.insert(t);
    for (auto& l : table_liens) {
        if (l.trans_amont() != t) continue;
        if (!has_step_sublink(l, s)) l.add_transition_etape_sublink(t, tr.x, tr.y, s, e.x, e.y);
        return;
    }
    lien_graphique l;
    l.add_transition_etape_sublink(t, tr.x, tr.y, s, e.x, e.y);
    table_liens.push_back(l);
    nb_liens = static_cast<int>(table_liens.size());
}

void tpen_fichier::sup_etape_transition_link(int s, int t) {
    if (!step_ok(*this, s) || !transition_ok(*this, t)) {
        std::cerr << "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE\n";
        return;
    }
    table_transitions[t].etapes_amont.erase(s);
    table_etapes[s].transitions_aval.erase(t);
    // Only the convergence of t is touched; a link of t left without its
    // transition sub-link is empty and leaves the table.
    for (std::size_t k = 0; k < table_liens.size();) {
        lien_graphique& l = table_liens[k];
        if (l.convergence == 1 && l.trans_aval() == t) {
            l.sup_etape_transition_sublink(s, t);
            if (l.trans_aval() == -1) {
                table_liens.erase(table_liens.begin() + static_cast<long>(k));
                continue;
            }
        }
        ++k;
    }
    nb_liens = static_cast<int>(table_liens.size());
}

void tpen_fichier::sup_transition_etape_link(int t, int s) {
    if (!step_ok(*this, s) || !transition_ok(*this, t)) {
        std::cerr << "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE\n";
        return;
    }
    table_transitions[t].etapes_aval.erase(s);
    table_etapes[s].transitions_amont.erase(t);
    for (std::size_t k = 0; k < table_liens.size();) {
        lien_graphique& l = table_liens[k];
        if (l.convergence == 0 && l.trans_amont() == t) {
            l.sup_transition_etape_sublink(t, s);
            if (l.trans_amont() == -1) {
                table_liens.erase(table_liens.begin() + static_cast<long>(k));
                continue;
            }
        }
        ++k;
    }
    nb_liens = static_cast<int>(table_liens.size());
}

void tpen_fichier::sup_lien(int k, int b) {
    if (!in_range(k, live(nb_liens, table_liens))) return;
    const lien_graphique& l = table_liens[k];
    const bool conv = l.convergence == 1;
    const int t = conv ? l.trans_aval() : l.trans_amont();
    // The junction bar, or the transition's own sub-link: every connection of
    // the link goes. A number that names no sub-link does nothing.
    bool all = (b == 0);
    int s = -1;
    if (!all) {
        if (b < 0 || b > l.nombre_sousliens()) return;
        const lien_graphique_elem e = l.liens_elem(b);
        if (e.type_lien == 1)
            all = true;
        else
            s = e.ident;
    }
    if (!all) {
        if (conv)
            sup_etape_transition_link(s, t);
        else
            sup_transition_etape_link(t, s);
        return;
    }
    const std::set<int> steps = conv ? l.etapes_amont() : l.etapes_aval();
    for (int j = 0; j < nb_etapes; ++j) {
        if (steps.count(j) == 0) continue;
        if (conv)
            sup_etape_transition_link(j, t);
        else
            sup_transition_etape_link(t, j);
    }
}

void tpen_fichier::sup_etape(int s) {
    if (!step_ok(*this, s)) {
        std::cerr << "ERROR in tpen_fichier::sup_etape: out of range\n";
        return;
    }
    const std::set<int> amont = table_etapes[s].transitions_amont;
    const std::set<int> aval = table_etapes[s].transitions_aval;
    for (int j = 0; j < nb_transitions; ++j) {
        if (amont.count(j)) sup_transition_etape_link(j, s);
        if (aval.count(j)) sup_etape_transition_link(s, j);
    }
    // Sub-links naming the step without a matching cross-reference (possible
    // in a file) go too, so that none is left naming the next step.
    for (std::size_t k = 0; k < table_liens.size();) {
        lien_graphique& l = table_liens[k];
        if (has_step_sublink(l, s)) {
            l.liste_liens.erase(std::remove_if(l.liste_liens.begin(), l.liste_liens.end(),
                                               [s](const lien_graphique_elem& e) {
                                                   return e.type_lien == 0 && e.ident == s;
                                               }),
                                l.liste_liens.end());
            bool step_left = false;
            for (const auto& e : l.liste_liens) step_left = step_left || e.type_lien == 0;
            if (!step_left) {
                table_liens.erase(table_liens.begin() + static_cast<long>(k));
                continue;
            }
        }
        ++k;
    }
    nb_liens = static_cast<int>(table_liens.size());

    table_etapes.erase(table_etapes.begin() + s);
    nb_etapes = static_cast<int>(table_etapes.size());
    for (auto& tr : table_transitions) {
        tr.etapes_amont = renumber_after_delete(tr.etapes_amont, s);
        tr.etapes_aval = renumber_after_delete(tr.etapes_aval, s);
    }
    for (auto& l : table_liens) l.decrement_identification(0, s);
}

void tpen_fichier::sup_transition(int t) {
    if (!transition_ok(*this, t)) {
        std::cerr << "ERROR in tpen_fichier::sup_transition: out of range\n";
        return;
    }
    const std::set<int> amont = table_transitions[t].etapes_amont;
    const std::set<int> aval = table_transitions[t].etapes_aval;
    for (int j = 0; j < nb_etapes; ++j) {
        if (aval.count(j)) sup_transition_etape_link(t, j);
        if (amont.count(j)) sup_etape_transition_link(j, t);
    }
    // A link still drawn around the transition (its steps' cross-references
    // were missing, possible in a file) goes with it.
    for (std::size_t k = 0; k < table_liens.size();) {
        const lien_graphique& l = table_liens[k];
        bool names_t = false;
        for (const auto& e : l.liste_liens) names_t = names_t || (e.type_lien == 1 && e.ident == t);
        if (names_t) {
            table_liens.erase(table_liens.begin() + static_cast<long>(k));
            continue;
        }
        ++k;
    }
    nb_liens = static_cast<int>(table_liens.size());

    table_transitions.erase(table_transitions.begin() + t);
    nb_transitions = static_cast<int>(table_transitions.size());
    for (auto& e : table_etapes) {
        e.transitions_amont = renumber_after_delete(e.transitions_amont, t);
        e.transitions_aval = renumber_after_delete(e.transitions_aval, t);
    }
    for (auto& l : table_liens) l.decrement_identification(1, t);
}

void tpen_etape::update_outputs_ident(const std::vector<int>& map) {
    std::vector<tpen_action> kept;
    for (const auto& a : actions) {
        // An output index outside the old table has no entry: the action goes.
        if (a.ident_output < 0 || a.ident_output >= static_cast<int>(map.size())) continue;
        const int n = map[static_cast<std::size_t>(a.ident_output)];
        if (n < 0) continue;
        tpen_action b = a;
        b.ident_output = n;
        kept.push_back(b);
    }
    actions = kept;
}
