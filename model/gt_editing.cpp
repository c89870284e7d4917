// Structural editing of the chart: appending, joining, removing connections
// and links, deleting steps and transitions with renumbering of every index.
#include <algorithm>
#include <iostream>
#include <utility>

#include "model/gt_norm.h"

namespace {

bool step_ok(const tpen_fichier& f, int s) { return valid_index(s, f.table_etapes.size()); }

bool transition_ok(const tpen_fichier& f, int t) {
    return valid_index(t, f.table_transitions.size());
}

bool has_step_sublink(const lien_graphique& l, int s) {
    for (const auto& e : l.liste_liens)
        if (e.type_lien == code_element::etape && e.ident == s) return true;
    return false;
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
// The side a link stands on: a convergence holds connections step to
// transition, a divergence transition to step.
sens_connexion sens_du_lien(const lien_graphique& l) {
    return l.convergence == code_jonction::convergence ? sens_connexion::etape_vers_transition
                              : sens_connexion::transition_vers_etape;
}

ensemble_indices& transitions_liees(tpen_etape& e, sens_connexion sens) {
    return vers_transition(sens) ? e.transitions_aval : e.transitions_amont;
}

ensemble_indices& etapes_liees(tpen_transition& t, sens_connexion sens) {
    return vers_transition(sens) ? t.etapes_amont : t.etapes_aval;
}

void ajoute_connexion(tpen_fichier& f, int s, int t, sens_connexion sens) {
    if (!step_ok(f, s) || !transition_ok(f, t)) return;
    tpen_etape& e = f.etape_a_modifier(s);
    tpen_transition& tr = f.transition_a_modifier(t);
    transitions_liees(e, sens).insert(t);
    etapes_liees(tr, sens).insert(s);
    auto ajoute_souslien = [&](lien_graphique& l) {
        if (vers_transition(sens))
            l.add_etape_transition_sublink(s, e.x, e.y, t, tr.x, tr.y);
        else
            l.add_transition_etape_sublink(t, tr.x, tr.y, s, e.x, e.y);
    };
    for (std::size_t k = 0; k < f.table_liens.size(); ++k) {
        const lien_graphique& l = f.table_liens[k];
        if (transition_du_lien(l, sens) != t) continue;
        // A pair already drawn keeps its single sub-link.
        if (!has_step_sublink(l, s)) ajoute_souslien(f.lien_a_modifier(static_cast<int>(k)));
        return;
    }
    lien_graphique l;
    ajoute_souslien(l);
    f.add_fin_lien(std::move(l));
}

// Only the link of t on the connection's side is touched; left without its
// transition sub-link, it is empty and leaves the table. Both directions
// report a bad index with the same line.
void retire_connexion(tpen_fichier& f, int s, int t, sens_connexion sens) {
    if (!step_ok(f, s) || !transition_ok(f, t)) {
        std::cerr << "ERROR in tpen_fichier::sup_etape_transition_link(): OUT OF RAGE\n";
        return;
    }
    etapes_liees(f.transition_a_modifier(t), sens).erase(s);
    transitions_liees(f.etape_a_modifier(s), sens).erase(t);
    for (std::size_t k = 0; k < f.table_liens.size();) {
        if (transition_du_lien(f.table_liens[k], sens) == t) {
            lien_graphique& l = f.lien_a_modifier(static_cast<int>(k));
            if (vers_transition(sens))
                l.sup_etape_transition_sublink(s, t);
            else
                l.sup_transition_etape_sublink(t, s);
            if (transition_du_lien(l, sens) == -1) {
                f.efface_lien(static_cast<int>(k));
                continue;
            }
        }
        ++k;
    }
}

// Whether every action keeps its output's index in the renumbering.
bool sorties_inchangees(const std::vector<tpen_action>& actions, const std::vector<int>& map) {
    for (const auto& a : actions)
        if (a.ident_output < 0 || a.ident_output >= static_cast<int>(map.size()) ||
            map[static_cast<std::size_t>(a.ident_output)] != a.ident_output)
            return false;
    return true;
}

// Removes sub-link b (from 1) of link k, a step's sub-link that no
// connection stands for (its step or its link's transition does not exist);
// a link left without a step sub-link goes.
void retire_souslien_orphelin(tpen_fichier& f, int k, int b) {
    std::vector<lien_graphique_elem>& liens = f.lien_a_modifier(k).liste_liens;
    liens.erase(liens.begin() + (b - 1));
    if (std::none_of(liens.begin(), liens.end(),
                     [](const lien_graphique_elem& e) { return e.type_lien != code_element::transition; }))
        f.efface_lien(k);
}

}  // namespace

tpen_etape& tpen_fichier::add_fin_etape(tpen_etape e) {
    table_etapes.push_back(std::move(e));
    nb_etapes = table_size(table_etapes);
    if (journal()) journal()->apres_ajout(table_graphe::etapes);
    return table_etapes.back();
}

tpen_transition& tpen_fichier::add_fin_transition(tpen_transition t) {
    table_transitions.push_back(std::move(t));
    nb_transitions = table_size(table_transitions);
    if (journal()) journal()->apres_ajout(table_graphe::transitions);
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
    if (!valid_index(k, table_liens.size())) return;
    const lien_graphique l = table_liens[k];
    const sens_connexion sens = sens_du_lien(l);
    const int t = transition_du_lien(l, sens);
    // The junction bar, or the transition's own sub-link: every connection of
    // the link goes. A number that names no sub-link does nothing.
    if (b != 0) {
        if (b < 0 || b > l.nombre_sousliens()) return;
        const lien_graphique_elem e = l.liens_elem(b);
        if (e.type_lien != code_element::transition) {
            if (step_ok(*this, e.ident) && transition_ok(*this, t))
                retire_connexion(*this, e.ident, t, sens);
            else
                retire_souslien_orphelin(*this, k, b);
            return;
        }
    }
    // The link goes first, so that it goes also when it draws nothing the
    // cross-references know (a link read from a file without its transition,
    // or naming elements that do not exist); then each of its connections.
    efface_lien(k);
    if (!transition_ok(*this, t)) return;
    const std::set<int> steps = vers_transition(sens) ? l.etapes_amont() : l.etapes_aval();
    for (int j = 0; j < table_size(table_etapes); ++j)
        if (steps.count(j)) retire_connexion(*this, j, t, sens);
}

void tpen_fichier::sup_etape(int s) {
    if (!step_ok(*this, s)) {
        std::cerr << "ERROR in tpen_fichier::sup_etape: out of range\n";
        return;
    }
    const ensemble_indices amont = table_etapes[s].transitions_amont;
    const ensemble_indices aval = table_etapes[s].transitions_aval;
    for (int j = 0; j < table_size(table_transitions); ++j) {
        if (amont.count(j)) sup_transition_etape_link(j, s);
        if (aval.count(j)) sup_etape_transition_link(s, j);
    }
    // Sub-links naming the step without a matching cross-reference (possible
    // in a file) go too, so that none is left naming the next step.
    for (std::size_t k = 0; k < table_liens.size();) {
        if (has_step_sublink(table_liens[k], s)) {
            lien_graphique& l = lien_a_modifier(static_cast<int>(k));
            l.liste_liens.erase(std::remove_if(l.liste_liens.begin(), l.liste_liens.end(),
                                               [s](const lien_graphique_elem& e) {
                                                   return e.type_lien == code_element::etape && e.ident == s;
                                               }),
                                l.liste_liens.end());
            bool step_left = false;
            for (const auto& e : l.liste_liens) step_left = step_left || e.type_lien == code_element::etape;
            if (!step_left) {
                efface_lien(static_cast<int>(k));
                continue;
            }
        }
        ++k;
    }

    efface_etape(s);
    renumerote_apres_suppression(table_graphe::etapes, s);
}

void tpen_fichier::sup_transition(int t) {
    if (!transition_ok(*this, t)) {
        std::cerr << "ERROR in tpen_fichier::sup_transition: out of range\n";
        return;
    }
    const ensemble_indices amont = table_transitions[t].etapes_amont;
    const ensemble_indices aval = table_transitions[t].etapes_aval;
    for (int j = 0; j < table_size(table_etapes); ++j) {
        if (aval.count(j)) sup_transition_etape_link(t, j);
        if (amont.count(j)) sup_etape_transition_link(j, t);
    }
    // A link still drawn around the transition (its steps' cross-references
    // were missing, possible in a file) goes with it. A stray sub-link naming
    // the transition inside another transition's link goes alone: that link
    // still draws its own transition's connections.
    for (std::size_t k = 0; k < table_liens.size();) {
        const lien_graphique& l = table_liens[k];
        if (transition_du_lien(l, sens_du_lien(l)) == t) {
            efface_lien(static_cast<int>(k));
            continue;
        }
        const auto nomme_t = [t](const lien_graphique_elem& e) {
            return e.type_lien == code_element::transition && e.ident == t;
        };
        if (std::any_of(l.liste_liens.begin(), l.liste_liens.end(), nomme_t)) {
            std::vector<lien_graphique_elem>& liens = lien_a_modifier(static_cast<int>(k)).liste_liens;
            liens.erase(std::remove_if(liens.begin(), liens.end(), nomme_t), liens.end());
        }
        ++k;
    }

    efface_transition(t);
    renumerote_apres_suppression(table_graphe::transitions, t);
}

void tpen_fichier::remplace_outputs(std::vector<gt_declaration_variables> outputs) {
    if (journal()) journal()->avant_modification(en_tete::outputs);
    const std::vector<gt_declaration_variables> anciens = std::move(table_outputs);
    const int nb_anciens = table_size(anciens);
    table_outputs = std::move(outputs);
    nb_outputs = table_size(table_outputs);
    if (nb_anciens == 0) return;

    // Each old output goes to the first new output of the same type and name.
    std::vector<int> renumerotation(static_cast<std::size_t>(nb_anciens), -1);
    for (int i = 0; i < nb_anciens; ++i) {
        for (int j = 0; j < nb_outputs; ++j) {
            if (table_outputs[j] == anciens[i]) {
                renumerotation[i] = j;
                break;
            }
        }
    }
    // Only the steps whose actions change are touched.
    for (int s = 0; s < table_size(table_etapes); ++s)
        if (!sorties_inchangees(table_etapes[s].actions, renumerotation))
            etape_a_modifier(s).update_outputs_ident(renumerotation);
}

void tpen_etape::update_outputs_ident(const std::vector<int>& map) {
    std::vector<tpen_action> kept;
    for (const auto& a : actions) {
        // An action driving no output (-1) has nothing to renumber and stays.
        if (a.ident_output == -1) {
            kept.push_back(a);
            continue;
        }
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
