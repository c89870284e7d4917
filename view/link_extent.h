// Where a graphic link lies on the sheet: the box of all its points, and its
// junction bar in the editor's view. Plain arithmetic on the link's records
// and the view: no toolkit, no window.
#ifndef KVQ_VIEW_LINK_EXTENT_H
#define KVQ_VIEW_LINK_EXTENT_H

#include "model/gt_norm.h"
#include "view/view_mapping.h"

// A box in link units, edges included; empty until a first box is taken.
struct boite_unites {
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool vide = true;
    // Grows the box to hold the box (l, t)-(r, b); the first one taken is the box.
    void prend(long l, long t, long r, long b);
};

// The box of every point of the link's sub-links. A sub-link with fewer than
// two values counts as the point (first value or 0, 0), as the link's
// junction queries take it; a link without sub-links gives the origin.
// Everything the editor draws for a link lies within a cell of this box.
boite_unites etendue(const lien_graphique& l);

// The junction bar relative to the sheet's origin, in pixels: its left edge
// xl, its width w and its level y: centred on mon_x(), ma_largeur() wide,
// at the level niveau_barre(). A bar that starts left of the sheet's origin
// is cut there (xl 0, the width shortened, possibly to zero or below).
struct barre_jonction {
    long long xl = 0;
    long long w = 0;
    long long y = 0;
};
barre_jonction bar_of(const lien_graphique& l, const vue_feuille& v);

#endif
