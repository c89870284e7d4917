// Link re-routing: sub-links follow moved elements, gain a detour when their
// element crosses to the wrong side of the junction and lose it when it comes
// back; junction levels and segments can be dragged.
#include <algorithm>
#include <iostream>

#include "model/gt_norm.h"
#include "model/reroutage_partiel.h"

namespace {

bool sens_valide(int sens) {
    if (sens == code_sens::sous_jonction || sens == code_sens::sur_jonction) return true;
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
    if (sens == code_sens::sous_jonction) {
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
            ligne.update_last_y_and_co(a, code_sens::sous_jonction);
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
            ligne.update_last_y_and_co(a, code_sens::sur_jonction);
        }
    }
}

namespace {

// The centre (ex, a) in link units of the element a sub-link names; false
// when it names no element (an index beyond the count or the table).
template <class Element>
bool centre(const std::vector<Element>& table, int nb, int ident, long& ex, long& a) {
    if (ident < 0 || ident >= nb || ident >= static_cast<int>(table.size())) return false;
    ex = 20L * table[static_cast<std::size_t>(ident)].x;
    a = 20L * table[static_cast<std::size_t>(ident)].y;
    return true;
}

bool centre_element(const lien_graphique_elem& l, const std::vector<tpen_etape>& etapes,
                    int nb_etapes, const std::vector<tpen_transition>& transitions,
                    int nb_transitions, long& ex, long& a) {
    return l.type_lien == code_element::transition ? centre(transitions, nb_transitions, l.ident, ex, a)
                            : centre(etapes, nb_etapes, l.ident, ex, a);
}

// Whether a polyline has points and its last one is not (ex, a).
bool fin_ailleurs(const tpe_graphique& ligne, long ex, long a) {
    const int n = ligne.nb_points();
    if (n < 1) return false;
    const std::vector<long>& c = ligne.coords;
    return c[2 * (n - 1)] != ex || c[2 * (n - 1) + 1] != a;
}

}  // namespace

bool lien_graphique_elem::hors_centre(const std::vector<tpen_etape>& etapes, int nb_etapes,
                                      const std::vector<tpen_transition>& transitions,
                                      int nb_transitions) const {
    long ex, a;
    return centre_element(*this, etapes, nb_etapes, transitions, nb_transitions, ex, a) &&
           fin_ailleurs(ligne, ex, a);
}

int lien_graphique_elem::update_deplacements(const std::vector<tpen_etape>& etapes,
                                             int nb_etapes,
                                             const std::vector<tpen_transition>& transitions,
                                             int nb_transitions, int simple) {
    long ex, a;
    if (!centre_element(*this, etapes, nb_etapes, transitions, nb_transitions, ex, a)) {
        std::cerr << "internal erreur 1 in lien_graphique_elem::update_deplacements()\n";
        return 0;
    }
    if (!fin_ailleurs(ligne, ex, a)) return 0;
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

// Junction level that the same-column rule gives a link of transition t, or
// false when the rule does not apply: t has exactly one step on the link's
// side, in t's column and not on the wrong side of it.
static bool niveau_meme_colonne(const tpen_fichier& f, int t, int ns, bool conv, long& level) {
    const tpen_transition& tr = f.table_transitions[static_cast<std::size_t>(t)];
    const ensemble_indices& steps = conv ? tr.etapes_amont : tr.etapes_aval;
    if (steps.size() != 1) return false;
    const int s = *steps.begin();
    if (s < 0 || s >= ns) return false;
    const tpen_etape& e = f.table_etapes[static_cast<std::size_t>(s)];
    if (e.x != tr.x || (conv ? e.y > tr.y : e.y < tr.y)) return false;
    level = (tr.y + e.y) * 10L;
    return true;
}

static bool change_au_reroutage(const tpen_fichier& f, const lien_graphique& l, bool meme_colonne,
                                long level, int ns, int nt) {
    for (const auto& e : l.liste_liens)
        if ((meme_colonne && e.ligne.first_y_and_co_changes(level, e.sens)) ||
            e.hors_centre(f.table_etapes, ns, f.table_transitions, nt))
            return true;
    return false;
}

// Re-routes link k, telling the journal first when it changes.
static void reroute_lien(tpen_fichier& f, std::size_t k, int ns, int nt) {
    lien_graphique& l = f.table_liens[k];
    const bool conv = l.convergence == code_jonction::convergence;
    const int t = conv ? l.trans_aval() : l.trans_amont();
    long level = 0;
    const bool meme_colonne = t >= 0 && t < nt && niveau_meme_colonne(f, t, ns, conv, level);
    if (f.journal() && change_au_reroutage(f, l, meme_colonne, level, ns, nt))
        f.journal()->avant_modification(table_graphe::liens, static_cast<int>(k));
    if (meme_colonne)
        for (auto& e : l.liste_liens) e.ligne.update_first_y_and_co(level, e.sens);
    l.update_deplacements(f.table_etapes, ns, f.table_transitions, nt);
}

void tpen_fichier::update_deplacements_liens() {
    // Large charts do not fit in the cache: the sub-links and polylines of
    // the links a few places ahead are requested before they are needed.
    auto prefetch_ahead = [this](std::size_t k, std::size_t nl) {
        if (k + 8 < nl) __builtin_prefetch(table_liens[k + 8].liste_liens.data());
        if (k + 4 < nl)
            for (const auto& e : table_liens[k + 4].liste_liens) {
                __builtin_prefetch(e.ligne.coords.data());
                const std::size_t id = static_cast<std::size_t>(e.ident);
                if (e.type_lien == code_element::transition && id < table_transitions.size())
                    __builtin_prefetch(&table_transitions[id]);
                else if (e.type_lien != code_element::transition && id < table_etapes.size())
                    __builtin_prefetch(&table_etapes[id]);
            }
        if (k + 2 < nl) {
            const lien_graphique& l = table_liens[k + 2];
            for (const auto& e : l.liste_liens) {
                const std::size_t id = static_cast<std::size_t>(e.ident);
                if (e.type_lien != code_element::transition || id >= table_transitions.size()) continue;
                const tpen_transition& tr = table_transitions[id];
                const ensemble_indices& steps =
                    l.convergence == code_jonction::convergence ? tr.etapes_amont : tr.etapes_aval;
                if (steps.size() == 1) __builtin_prefetch(&*steps.begin());
            }
        }
    };
    const int nt = table_size(table_transitions);
    const int ns = table_size(table_etapes);
    // Every link names the one transition it belongs to, so the rule is looked
    // up from the link instead of examining every link for every transition.
    // The level a link gets depends only on the element tables, and following
    // the elements depends only on the link itself, so one pass over the links
    // gives the same result as applying the rule to all links first.
    const std::size_t nl = table_liens.size();
    for (std::size_t k = 0; k < nl; ++k) {
        prefetch_ahead(k, nl);
        reroute_lien(*this, k, ns, nt);
    }
}

void update_deplacements_liens(tpen_fichier& f, const std::vector<int>& liens) {
    const int nt = table_size(f.table_transitions);
    const int ns = table_size(f.table_etapes);
    for (int k : liens)
        if (valid_index(k, f.table_liens.size())) reroute_lien(f, static_cast<std::size_t>(k), ns, nt);
}

// Whether re-routing changes link l: a junction level that moves, or a
// sub-link whose end is off its element. The two never hide each other: the
// level is checked first on the link as it is, and when it changes nothing
// the ends are checked on that same link.
bool tpen_fichier::change_au_reroutage(const lien_graphique& l, bool meme_colonne, long level,
                                        int ns, int nt) const {
    return ::change_au_reroutage(*this, l, meme_colonne, level, ns, nt);
}
