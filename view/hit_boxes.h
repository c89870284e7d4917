// Where the pointer hits a chart element in the editor's view: the hit box of
// a step, of a transition, of a link's junction bar and of one segment of a
// sub-link. Pure arithmetic on the view and the chart's records; the editor
// decides what a hit means and paints it.
//
// (mx, my) is the pointer in window pixels. Bounds follow the view mapping:
// every division truncates toward zero and is taken after the product.
#ifndef KVQ_VIEW_HIT_BOXES_H
#define KVQ_VIEW_HIT_BOXES_H

#include <cstddef>

#include "model/gt_norm.h"
#include "view/view_mapping.h"

// The step's square of side s around its centre: x0 <= mx < x0 + s and
// y0 <= my < y0 + s, with x0, y0 the square's top-left corner.
bool etape_sous_pointeur(const vue_feuille& v, const tpen_etape& e, long long mx, long long my);

// A box 2s/3 wide and s/2 high around the transition's centre:
// cx - s/3 <= mx < cx + s/3 and cy - s/4 <= my < cy + s/4.
bool transition_sous_pointeur(const vue_feuille& v, const tpen_transition& t, long long mx,
                              long long my);

// The length of the link's junction bar with a quarter cell above and below:
// xc - hw <= mx < xc + hw and yc - s/4 <= my < yc + s/4, with xc, yc the
// bar's centre and hw half its width. A bar of zero width is never hit.
bool barre_sous_pointeur(const vue_feuille& v, const lien_graphique& l, long long mx,
                         long long my);

// Segment k (0-based: from point k to point k + 1) of a sub-link's polyline.
// With the ends relative to the sheet's origin and d = s/2, a vertical
// segment is hit strictly between its ends' heights less d and strictly
// between 3s/4 left and d right of it; a horizontal one likewise across. A
// slanting segment, one with an end at or beyond the sheet's left or top
// edge, and a k with no such segment are never hit.
bool segment_sous_pointeur(const vue_feuille& v, const tpe_graphique& ligne, std::size_t k,
                           long long mx, long long my);

#endif
