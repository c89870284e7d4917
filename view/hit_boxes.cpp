// Hit boxes of steps, transitions, junction bars and sub-link segments.
#include "view/hit_boxes.h"

#include <algorithm>
#include <vector>

namespace {

// Cheap rejection before any division: the boxes of a step and of a
// transition lie within one cell of their centre.
bool pres_du_centre(const vue_feuille& v, long long cx, long long cy, long long mx,
                    long long my) {
    return mx >= cx - v.s && mx <= cx + v.s && my >= cy - v.s && my <= cy + v.s;
}

}  // namespace

bool etape_sous_pointeur(const vue_feuille& v, const tpen_etape& e, long long mx, long long my) {
    const long long cx = v.cell_px(e.x), cy = v.cell_py(e.y);
    if (!pres_du_centre(v, cx, cy, mx, my)) return false;
    const long long x0 = cx - v.s / 2, y0 = cy - v.s / 2;
    return x0 <= mx && mx < x0 + v.s && y0 <= my && my < y0 + v.s;
}

bool transition_sous_pointeur(const vue_feuille& v, const tpen_transition& t, long long mx,
                              long long my) {
    const long long cx = v.cell_px(t.x), cy = v.cell_py(t.y);
    if (!pres_du_centre(v, cx, cy, mx, my)) return false;
    return cx - v.s / 3 <= mx && mx < cx + v.s / 3 && cy - v.s / 4 <= my && my < cy + v.s / 4;
}

long niveau_barre(const lien_graphique& l) {
    const std::vector<lien_graphique_elem>& liens = l.ma_liste_liens_elem();
    const bool avec_transition =
        std::any_of(liens.begin(), liens.end(),
                    [](const lien_graphique_elem& e) { return e.type_lien == code_element::transition; });
    if (avec_transition || liens.empty() || liens.front().ligne.coords.size() < 2) return l.mon_y();
    return liens.front().ligne.coords[1];
}

bool barre_sous_pointeur(const vue_feuille& v, const lien_graphique& l, long long mx,
                         long long my) {
    // The height first: the bar's ends take a walk over the sub-links.
    const long long yc = v.unit_py(niveau_barre(l));
    if (my < yc - v.s / 4 || my >= yc + v.s / 4) return false;
    const long long xc = v.unit_px(l.mon_x());
    const long long hw = (static_cast<long long>(l.ma_largeur()) * v.s) / 40;
    return xc - hw <= mx && mx < xc + hw;
}

bool segment_sous_pointeur(const vue_feuille& v, const tpe_graphique& ligne, std::size_t k,
                           long long mx, long long my) {
    const std::vector<long>& c = ligne.my_coords();
    if (2 * k + 3 >= c.size()) return false;  // a trailing odd value is no point
    const long long xa = c[2 * k], ya = c[2 * k + 1], xb = c[2 * k + 2], yb = c[2 * k + 3];
    const long long s = v.s, d = s / 2;
    const long long dx = mx - v.wx, dy = my - v.wy;
    // The pointer in link units times s; a segment is hit only within a cell
    // of its ends, so anything five cells (100 units) away is rejected
    // without the divisions of the exact test.
    const long long ax = (dx + v.dx) * 20, ay = (dy + v.dy) * 20, marge = 100 * s;
    if (ax < std::min(xa, xb) * s - marge || ax > std::max(xa, xb) * s + marge ||
        ay < std::min(ya, yb) * s - marge || ay > std::max(ya, yb) * s + marge)
        return false;
    // The ends relative to the sheet's origin.
    const long long x1 = (xa * s) / 20 - v.dx, y1 = (ya * s) / 20 - v.dy;
    const long long x2 = (xb * s) / 20 - v.dx, y2 = (yb * s) / 20 - v.dy;
    if (x1 <= 0 || y1 <= 0 || x2 <= 0 || y2 <= 0) return false;
    if (x1 == x2) {
        const long long lo = std::min(y1, y2) - d, hi = std::max(y1, y2) - d;
        return lo < dy && dy < hi && x1 - (3 * s) / 4 < dx && dx < x1 + d;
    }
    if (y1 == y2) {
        const long long lo = std::min(x1, x2) - d, hi = std::max(x1, x2) - d;
        return lo < dx && dx < hi && y1 - (3 * s) / 4 < dy && dy < y1 + d;
    }
    return false;  // slanting
}
