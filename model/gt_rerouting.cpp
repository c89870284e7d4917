// Link re-routing: sub-links follow moved elements, gain a detour when their
// element crosses to the wrong side of the junction and lose it when it comes
// back; junction levels and segments can be dragged.
#include <algorithm>
#include <iostream>

#include "model/gt_norm.h"

namespace {

bool sens_valide(int sens) {
    if (sens == 2 || sens == 3) return true;
    std::cerr << "PROBLEME SUR LIEN\n";
    return false;
}

}  // namespace

void lien_graphique_elem::update_last_y(long a, int simple) {
    if (!sens_valide(sens)) return;
    std::vector<long>& c = ligne.coords;
    const int n = ligne.nb_points();
    if (n < 1) return;
    if (n == 1) {
        c[1] = a;
        return;
    }
    const long x1 = c[0], y1 = c[1];
    const long ex = c[2 * (n - 1)];
    if (sens == 2) {
        if (n == 2) {
            if (a > y1)
                c[3] = a;
            else if (a == y1)
                c = {ex, y1, ex, a};
            else if (simple)
                c = {x1 - 20, y1, x1 - 20, a - 20, x1, a - 20, x1, a};
            else
                c = {x1, y1, x1, y1 + 10, x1 - 20, y1 + 10, x1 - 20, a - 20, x1, a - 20, x1, a};
        } else if (a > y1) {
            c = {ex, y1, ex, a};
        } else {
            ligne.update_last_y_and_co(a, 2);
        }
    } else {
        if (n == 2) {
            if (a < y1)
                c[3] = a;
            else if (simple)
                c = {x1 - 20, y1, x1 - 20, a + 20, x1, a + 20, x1, a};
            else
                c = {x1, y1, x1, y1 - 20, x1 - 20, y1 - 20, x1 - 20, a + 20, x1, a + 20, x1, a};
        } else if (a < y1) {
            c = {ex, y1, ex, a};
        } else {
            ligne.update_last_y_and_co(a, 3);
        }
    }
}

int lien_graphique_elem::update_deplacements(const std::vector<tpen_etape>& etapes,
                                             int nb_etapes,
                                             const std::vector<tpen_transition>& transitions,
                                             int nb_transitions, int simple) {
    long ex, a;
    if (type_lien == 1) {
        if (ident < 0 || ident >= nb_transitions ||
            ident >= static_cast<int>(transitions.size())) {
            std::cerr << "internal erreur 1 in lien_graphique_elem::update_deplacements()\n";
            return 0;
        }
        ex = 20L * transitions[static_cast<std::size_t>(ident)].x;
        a = 20L * transitions[static_cast<std::size_t>(ident)].y;
    } else {
        if (ident < 0 || ident >= nb_etapes || ident >= static_cast<int>(etapes.size())) {
            std::cerr << "internal erreur 1 in lien_graphique_elem::update_deplacements()\n";
            return 0;
        }
        ex = 20L * etapes[static_cast<std::size_t>(ident)].x;
        a = 20L * etapes[static_cast<std::size_t>(ident)].y;
    }
    const int n = ligne.nb_points();
    if (n < 1) return 0;
    const std::vector<long>& c = ligne.coords;
    if (c[2 * (n - 1)] == ex && c[2 * (n - 1) + 1] == a) return 0;
    if (!sens_valide(sens)) return 0;
    ligne.update_last_x_and_co(ex);
    update_last_y(a, simple);
    return 1;
}

int lien_graphique_elem::update_deplacements(long /*x*/, long y, int simple) {
    const int n = ligne.nb_points();
    if (n < 1 || ligne.coords[1] == y) return 0;
    if (!sens_valide(sens)) return 0;
    ligne.update_first_y_and_co(y, sens);
    update_last_y(ligne.coords[2 * (ligne.nb_points() - 1) + 1], simple);
    return 1;
}

int lien_graphique_elem::update_deplacements(int seg, long x, long y) {
    const int n = ligne.nb_points();
    const long y_fin = n >= 1 ? ligne.coords[2 * (n - 1) + 1] : 0;
    return ligne.update_segment(seg, x, y, y_fin, type_lien, sens);
}

// The sub-link operations leave a sub-link untouched whenever they return 0,
// so updating in place gives the same result as updating a copy and putting it
// back on 1.
int lien_graphique::update_deplacements(const std::vector<tpen_etape>& etapes, int nb_etapes,
                                        const std::vector<tpen_transition>& transitions,
                                        int nb_transitions) {
    const int simple = nombre_sousliens() <= 2 ? 1 : 0;
    int changed = 0;
    for (auto& l : liste_liens)
        if (l.update_deplacements(etapes, nb_etapes, transitions, nb_transitions, simple))
            changed = 1;
    return changed;
}

void lien_graphique::update_deplacements(long x, long y) {
    const int simple = nombre_sousliens() <= 2 ? 1 : 0;
    for (auto& l : liste_liens) l.update_deplacements(x, y, simple);
}

void lien_graphique::update_deplacements_souslien(int k, int seg, long x, long y) {
    if (k < 1 || k > nombre_sousliens()) return;
    liste_liens[static_cast<std::size_t>(k - 1)].update_deplacements(seg, x, y);
}

void tpen_fichier::update_deplacements_liens() {
    const int nt = std::min(nb_transitions, static_cast<int>(table_transitions.size()));
    const int ns = std::min(nb_etapes, static_cast<int>(table_etapes.size()));
    // Junction level imposed on each transition's convergence and divergence
    // by the same-column rule, or none. Each link belongs to the one
    // transition it names, so one pass over the transitions and one over the
    // links give the same result as examining every link for every transition.
    const long none = -1;
    std::vector<long> conv_level(static_cast<std::size_t>(nt), none);
    std::vector<char> conv_set(static_cast<std::size_t>(nt), 0);
    std::vector<long> div_level(static_cast<std::size_t>(nt), none);
    std::vector<char> div_set(static_cast<std::size_t>(nt), 0);
    for (int t = 0; t < nt; ++t) {
        const tpen_transition& tr = table_transitions[static_cast<std::size_t>(t)];
        if (tr.etapes_amont.size() == 1) {
            const int s = *tr.etapes_amont.begin();
            if (s >= 0 && s < ns) {
                const tpen_etape& e = table_etapes[static_cast<std::size_t>(s)];
                if (e.x == tr.x && e.y <= tr.y) {
                    conv_level[static_cast<std::size_t>(t)] = (tr.y + e.y) * 10L;
                    conv_set[static_cast<std::size_t>(t)] = 1;
                }
            }
        }
        if (tr.etapes_aval.size() == 1) {
            const int s = *tr.etapes_aval.begin();
            if (s >= 0 && s < ns) {
                const tpen_etape& e = table_etapes[static_cast<std::size_t>(s)];
                if (e.x == tr.x && e.y >= tr.y) {
                    div_level[static_cast<std::size_t>(t)] = (tr.y + e.y) * 10L;
                    div_set[static_cast<std::size_t>(t)] = 1;
                }
            }
        }
    }
    // One pass over the links: the junction level a link gets from the rule
    // depends only on its own transition, and following the elements depends
    // only on the link itself, so both can be done link by link.
    for (auto& l : table_liens) {
        const int t = l.convergence == 1 ? l.trans_aval() : l.trans_amont();
        if (t >= 0 && t < nt) {
            const std::size_t i = static_cast<std::size_t>(t);
            if (l.convergence == 1 ? conv_set[i] : div_set[i]) {
                const long level = l.convergence == 1 ? conv_level[i] : div_level[i];
                for (auto& e : l.liste_liens) e.ligne.update_first_y_and_co(level, e.sens);
            }
        }
        l.update_deplacements(table_etapes, ns, table_transitions, nt);
    }
}
