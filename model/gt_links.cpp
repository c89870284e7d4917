// Graphic links: creation and removal of sub-links, renumbering, and the
// queries the drawing, the hit test and the export ask of a link.
#include <algorithm>

#include "model/gt_norm.h"

namespace {

// x of a sub-link's first point; an empty polyline counts as 0.
long first_x(const lien_graphique_elem& l) {
    const std::vector<long>& c = l.ligne.coords;
    return c.empty() ? 0 : c[0];
}

// Removes every step sub-link naming step s; then, when only one sub-link
// (the transition's) is left, that one too.
void remove_step_sublinks(std::vector<lien_graphique_elem>& liens, int s) {
    liens.erase(std::remove_if(liens.begin(), liens.end(),
                               [s](const lien_graphique_elem& l) {
                                   return l.type_lien == code_element::etape && l.ident == s;
                               }),
                liens.end());
    if (liens.size() == 1) liens.clear();
}

// The transition's sub-link: the last one when a file gave several.
const lien_graphique_elem* transition_sublink(const std::vector<lien_graphique_elem>& liens) {
    const lien_graphique_elem* tr = nullptr;
    for (const auto& l : liens)
        if (l.type_lien == code_element::transition) tr = &l;
    return tr;
}

int transition_ident(const std::vector<lien_graphique_elem>& liens) {
    const lien_graphique_elem* tr = transition_sublink(liens);
    return tr ? tr->ident : -1;
}

// The idents of every sub-link that is not the transition's.
std::set<int> step_idents(const std::vector<lien_graphique_elem>& liens) {
    std::set<int> r;
    for (const auto& l : liens)
        if (l.type_lien != code_element::transition) r.insert(l.ident);
    return r;
}

// Adds step s's sub-link to the link of transition t; a new link first gets
// the transition's own. `d` is the side of the junction: -1 for a
// convergence (the junction half a cell above the transition, the step
// upstream), +1 for a divergence (half a cell below, the step downstream).
// A step beyond the junction is joined straight. One on the transition's
// side is reached by a detour round the left: from the transition's column
// while the link holds only the transition's sub-link, else from one column
// left of the step.
void add_step_sublink(lien_graphique& l, long d, int s, int sx, int sy, int t, int tx, int ty) {
    std::vector<lien_graphique_elem>& liens = l.liste_liens;
    const int sens_transition = d < 0 ? code_sens::sous_jonction : code_sens::sur_jonction;
    const int sens_etape = d < 0 ? code_sens::sur_jonction : code_sens::sous_jonction;
    long g;
    if (liens.empty()) {
        g = 20L * ty + 10 * d;
        liens.emplace_back(code_element::transition, sens_transition, t,
                           tpe_graphique({20L * tx, g, 20L * tx, 20L * ty}));
    } else {
        g = l.mon_y();
    }
    const long px = 20L * sx, py = 20L * sy;
    std::vector<long> pts;
    if ((py - g) * d >= 0) {
        pts = {px, g, px, py};
    } else if (liens.size() == 1) {
        const long X = (tx + 1 < sx) ? 20L * (sx - 1) : 20L * (tx - 1);
        pts = {20L * tx, g,  20L * tx, g + 10 * d,  X, g + 10 * d,
               X, py - 20 * d,  px, py - 20 * d,  px, py};
    } else {
        pts = {px, g,  px, g + 10 * d,  px - 20, g + 10 * d,
               px - 20, py - 20 * d,  px, py - 20 * d,  px, py};
    }
    liens.emplace_back(code_element::etape, sens_etape, s, tpe_graphique(pts));
}

}  // namespace

void lien_graphique::add_etape_transition_sublink(int s, int sx, int sy, int t, int tx,
                                                  int ty) {
    convergence = code_jonction::convergence;
    add_step_sublink(*this, -1, s, sx, sy, t, tx, ty);
}

void lien_graphique::add_transition_etape_sublink(int t, int tx, int ty, int s, int sx,
                                                  int sy) {
    convergence = code_jonction::divergence;
    add_step_sublink(*this, +1, s, sx, sy, t, tx, ty);
}

void lien_graphique::sup_etape_transition_sublink(int s, int t) {
    if (convergence != code_jonction::convergence || trans_aval() != t) return;
    remove_step_sublinks(liste_liens, s);
}

void lien_graphique::sup_transition_etape_sublink(int t, int s) {
    if (convergence != code_jonction::divergence || trans_amont() != t) return;
    remove_step_sublinks(liste_liens, s);
}

void lien_graphique::decrement_identification(int type, int ident) {
    for (auto& l : liste_liens)
        if (l.type_lien == type && l.ident > ident) --l.ident;
}

int lien_graphique::trans_aval() const {
    return convergence == code_jonction::convergence ? transition_ident(liste_liens) : -1;
}

int lien_graphique::trans_amont() const {
    return convergence == code_jonction::divergence ? transition_ident(liste_liens) : -1;
}

std::set<int> lien_graphique::etapes_amont() const {
    return convergence == code_jonction::convergence ? step_idents(liste_liens) : std::set<int>();
}

std::set<int> lien_graphique::etapes_aval() const {
    return convergence == code_jonction::divergence ? step_idents(liste_liens) : std::set<int>();
}

lien_graphique_elem lien_graphique::liens_elem(int n) const {
    return read_number(liste_liens, n);
}

long lien_graphique::mon_y() const {
    const lien_graphique_elem* tr = transition_sublink(liste_liens);
    if (tr == nullptr || tr->ligne.coords.size() < 2) return 0;
    return tr->ligne.coords[1];
}

namespace {
// Smallest and largest first x over the sub-links; the largest never below 0.
// Every coordinate a file may hold counts, up to the largest 32-bit value.
// An empty link gives (2^30, 0), so its middle is 2^29.
void bar_extent(const std::vector<lien_graphique_elem>& liens, long& lo, long& hi) {
    lo = liens.empty() ? 1L << 30 : first_x(liens.front());
    hi = 0;
    for (const auto& l : liens) {
        lo = std::min(lo, first_x(l));
        hi = std::max(hi, first_x(l));
    }
}
}  // namespace

long lien_graphique::mon_x() const {
    long lo, hi;
    bar_extent(liste_liens, lo, hi);
    return (lo + hi) / 2;
}

long lien_graphique::ma_largeur() const {
    if (liste_liens.empty()) return 0;
    long lo, hi;
    bar_extent(liste_liens, lo, hi);
    return hi - lo;
}
