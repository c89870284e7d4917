// The box of a link's points and its junction bar in the view.
#include "view/link_extent.h"

#include <algorithm>

#include "view/hit_boxes.h"

boite_unites etendue(const lien_graphique& l) {
    boite_unites b;
    bool premier = true;
    auto ajoute = [&](long x, long y) {
        if (premier) {
            b = {x, y, x, y};
            premier = false;
            return;
        }
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
    };
    for (const lien_graphique_elem& e : l.liste_liens) {
        const std::vector<long>& c = e.ligne.coords;
        if (c.size() < 2) ajoute(c.empty() ? 0 : c[0], 0);
        for (std::size_t k = 0; k + 1 < c.size(); k += 2) ajoute(c[k], c[k + 1]);
    }
    return b;
}

barre_jonction bar_of(const lien_graphique& l, const vue_feuille& v) {
    barre_jonction b;
    const long long s = v.s;
    const long long mx = l.mon_x(), lw = l.ma_largeur(), my = niveau_barre(l);
    b.xl = (mx * s - (lw * s) / 2) / 20 - v.dx;
    b.w = (lw * s) / 20;
    b.y = (my * s) / 20 - v.dy;
    if (b.xl < 0) {
        b.w += b.xl;
        b.xl = 0;
    }
    return b;
}
