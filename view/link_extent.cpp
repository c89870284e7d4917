// The box of a link's points and its junction bar in the view.
#include "view/link_extent.h"

#include <algorithm>

#include "view/hit_boxes.h"

void boite_unites::prend(long l, long t, long r, long b) {
    // The first box replaces the zero defaults instead of merging with them. prend(5, 5, 9, 9) on
    // an empty box gives 5..9, not 0..9.
    if (vide) {
        *this = {l, t, r, b, false};
        return;
    }
    x0 = std::min(x0, l);
    y0 = std::min(y0, t);
    x1 = std::max(x1, r);
    y1 = std::max(y1, b);
}

boite_unites etendue(const lien_graphique& l) {
    boite_unites b;
    for (const lien_graphique_elem& e : l.liste_liens) {
        const std::vector<long>& c = e.ligne.coords;
        if (c.size() < 2) {
            // A sub-link with fewer than two values counts as the point (first value, 0), or (0,
            // 0) when it has no values.
            const long x = c.empty() ? 0 : c[0];
            b.prend(x, 0, x, 0);
        }
        for (std::size_t k = 0; k + 1 < c.size(); k += 2) b.prend(c[k], c[k + 1], c[k], c[k + 1]);
    }
    if (b.vide) b.prend(0, 0, 0, 0);
    return b;
}

barre_jonction bar_of(const lien_graphique& l, const vue_feuille& v) {
    barre_jonction b;
    const long long s = v.s;
    const long long mx = l.mon_x(), lw = l.ma_largeur(), my = niveau_barre(l);
    // Each product is taken before it is divided, and /20 turns link units into pixels. With s =
    // 40, mon_x 100 and width 60: (4000 - 1200) / 20 = 140, less v.dx.
    b.xl = (mx * s - (lw * s) / 2) / 20 - v.dx;
    b.w = (lw * s) / 20;
    b.y = (my * s) / 20 - v.dy;
    if (b.xl < 0) {
        // The width loses whatever lies left of the origin, so it can reach zero or go below.
        b.w += b.xl;
        b.xl = 0;
    }
    return b;
}
