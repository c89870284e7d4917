// Pointer and sheet in link units.
#include "spatial/requetes_vue.h"

#include <limits>

namespace {

constexpr long long cellule = 20;

// A window pixel on one axis in link units, rounded down; s is at least 1.
long long en_unites(long long px, long long origine, long long decalage, long long s) {
    const long long n = (px - origine + decalage) * cellule;
    return n / s - ((n % s != 0 && n < 0) ? 1 : 0);
}

}  // namespace

boite_liens autour_du_pointeur(const vue_feuille& v, long long mx, long long my) {
    const long long s = v.s < 1 ? 1 : v.s;
    const long long ux = en_unites(mx, v.wx, v.dx, s), uy = en_unites(my, v.wy, v.dy, s);
    return {ux - 2 * cellule, uy - 2 * cellule, ux + 2 * cellule, uy + 2 * cellule};
}

boite_liens zone_visible(const vue_feuille& v, const rect_feuille& r) {
    if (r.vide()) {
        const long long m = std::numeric_limits<long long>::max() / 4;
        return {-m, -m, m, m};
    }
    const long long s = v.s < 1 ? 1 : v.s;
    return {en_unites(r.xmin, v.wx, v.dx, s) - cellule, en_unites(r.ymin, v.wy, v.dy, s) - cellule,
            en_unites(r.xmax, v.wx, v.dx, s) + 2 * cellule,
            en_unites(r.ymax, v.wy, v.dy, s) + 2 * cellule};
}
