// Structural editing of the chart: appending, joining, removing connections
// and links, deleting steps and transitions with renumbering of every index.
#include <algorithm>
#include <iostream>
#include <utility>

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

// The two directions of a connection between step s and transition t. Step
// to transition: s is upstream of t, drawn in the convergence of t.
// Transition to step: s is downstream of t, drawn in the divergence of t.
enum class sens_connexion { etape_vers_transition, transition_vers_etape };

bool vers_transition(sens_connexion sens) { return sens == sens_connexion::etape_vers_transition; }

// The transition of a link on the given side: the one below a convergence,
// the one above a divergence; -1 when the link is of the other kind or has
// no transition sub-link.
int transition_du_lien(const lien_graphique& l, sens_connexion sens) {
    return vers_transition(sens) ? l.trans_aval() : l.trans_amont();
}

// The cross-reference sets that hold a connection in the given direction.
std::set<int>& transitions_liees(tpen_etape& e, sens_connexion sens) {
    return vers_transition(sens) ? e.transitions_aval : e.transitions_amont;
}

std::set<int>& etapes_liees(tpen_transition& t, sens_connexion sens) {
    return vers_transition(sens) ? t.etapes_amont : t.etapes_aval;
}

void ajoute_connexion(tpen_fichier& f, int s, int t, sens_connexion sens) {
    if (!step_ok(f, s) || !transition_ok(f, t)) return;
    tpen_etape& e = f.table_etapes[s];
    tpen_transition& tr = f.table_transitions[t];
    transitions_liees(e, sens).insert(t);
    etapes_liees(tr, sens).insert(s);
    auto ajoute_souslien = [&](lien_graphique& l) {
        if (vers_transition(sens))
            l.add_etape_transition_sublink(s, e.x, e.y, t, tr.x, tr.y);
        else
            l.add_transition_etape_sublink(t, tr.x, tr.y, s, e.x, e.y);
    };
    for (auto& l : f.table_liens) {
        if (transition_du_lien(l, sens) != t) continue;
        // A pair already drawn keeps its single sub-link.
        if (!has_step_sublink(l, s)) ajoute_souslien(l);
        return;
    }
    lien_graphique l;
    ajoute_souslien(l);
    f.table_liens.push_back(l);
    f.nb_liens = static_cast<int>(f.table_liens.size());
}

// Only the link of t on the connection's side is touched; left without its
// transition sub-link, it is empty and leaves the table. Both directions
// report a bad index with the same line.
void retire_connexion(tpen_fichier& f, int s, int t, sens_connexion sens) {
    if (!step_ok(f, s) || !transition_ok(f, t)) {
        std::cerr << "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE\n";
        return;
    }
    etapes_liees(f.table_transitions[t], sens).erase(s);
    transitions_liees(f.table_etapes[s], sens).erase(t);
    for (std::size_t k = 0; k < f.table_liens.size();) {
        lien_graphique& l = f.table_liens[k];
        if (transition_du_lien(l, sens) == t) {
            if (vers_transition(sens))
                l.sup_etape_transition_sublink(s, t);
            else
                l.sup_transition_etape_sublink(t, s);
            if (transition_du_lien(l, sens) == -1) {
                f.table_liens.erase(f.table_liens.begin() + static_cast<long>(k));
                continue;
            }
        }
        ++k;
    }
    f.nb_liens = static_cast<int>(f.table_liens.size());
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
    ajoute_connexion(*this, s, t, sens_connexion::etape_vers_transition);
}

void tpen_fichier::add_transition_etape_link(int t, int s) {
    ajoute_connexion(*this, s, t, sens_connexion::transition_vers_etape);
}

void tpen_fichier::sup_etape_transition_link(int s, int t) {
    retire_connexion(*this, s, t, sens_connexion::etape_vers_transition);
}

void tpen_fichier::sup_transition_etape_link(int t, int s) {
    retire_connexion(*this, s, t, sens_connexion::transition_vers_etape);
}

void tpen_fichier::sup_lien(int k, int b) {
    if (!in_range(k, live(nb_liens, table_liens))) return;
    const lien_graphique& l = table_liens[k];
    const sens_connexion sens = l.convergence == 1 ? sens_connexion::etape_vers_transition
                                                   : sens_connexion::transition_vers_etape;
    const int t = transition_du_lien(l, sens);
    // The junction bar, or the transition's own sub-link: every connection of
    // the link goes. A number that names no sub-link does nothing.
    if (b != 0) {
        if (b < 0 || b > l.nombre_sousliens()) return;
        const lien_graphique_elem e = l.liens_elem(b);
        if (e.type_lien != 1) {
            retire_connexion(*this, e.ident, t, sens);
            return;
        }
    }
    const std::set<int> steps = vers_transition(sens) ? l.etapes_amont() : l.etapes_aval();
    for (int j = 0; j < nb_etapes; ++j)
        if (steps.count(j)) retire_connexion(*this, j, t, sens);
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

void tpen_fichier::remplace_outputs(std::vector<gt_declaration_variables> outputs) {
    const std::vector<gt_declaration_variables> anciens = std::move(table_outputs);
    const int nb_anciens = nb_outputs;
    table_outputs = std::move(outputs);
    nb_outputs = static_cast<int>(table_outputs.size());
    if (nb_anciens <= 0) return;

    // Each old output goes to the first new output of the same type and name.
    std::vector<int> renumerotation(static_cast<std::size_t>(nb_anciens), -1);
    for (int i = 0; i < nb_anciens && i < static_cast<int>(anciens.size()); ++i) {
        for (int j = 0; j < nb_outputs; ++j) {
            if (table_outputs[j] == anciens[i]) {
                renumerotation[i] = j;
                break;
            }
        }
    }
    for (int s = 0; s < live(nb_etapes, table_etapes); ++s)
        table_etapes[s].update_outputs_ident(renumerotation);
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
