// Cutting lines and rectangles to the sheet (Liang-Barsky for lines).
#include "view/sheet_clipping.h"

#include <algorithm>

namespace {

// Both bounds are strict, so exactly ±coord_sure already counts as needing a cut.
bool sure(long long v) { return v > -coord_sure && v < coord_sure; }

}  // namespace

bool cut_to_sheet(const rect_feuille& r, long long& x0, long long& y0, long long& x1,
                  long long& y1) {
    // A shape whose four coordinates are all in range is drawn unchanged, even when it lies wholly
    // off the sheet.
    if (sure(x0) && sure(y0) && sure(x1) && sure(y1)) return true;
    if (r.vide()) return false;
    const double xmin = static_cast<double>(r.xmin - marge_coupe);
    const double xmax = static_cast<double>(r.xmax + marge_coupe);
    const double ymin = static_cast<double>(r.ymin - marge_coupe);
    const double ymax = static_cast<double>(r.ymax + marge_coupe);
    const double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
    double t0 = 0.0, t1 = 1.0;
    // Liang-Barsky: the entries for the left, right, top and bottom edges. A point at parameter t
    // is inside an edge when t·p[i] <= q[i].
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(x0) - xmin, xmax - static_cast<double>(x0),
                         static_cast<double>(y0) - ymin, ymax - static_cast<double>(y0)};
    for (int i = 0; i < 4; ++i) {
        // The segment is parallel to this edge, so it is either wholly outside it or stays within
        // it for every t.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // When p is below 0 the segment enters through this edge and t0 can only rise. Otherwise
        // it leaves and t1 can only fall. If the two cross, nothing of the segment is inside.
        if (p[i] < 0.0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    // Keeps the original start, because x0 and y0 are overwritten before x1 and y1 are computed
    // from it.
    const long long ax = x0, ay = y0;
    // Example with the sheet from 0 and x0 = -100000, x1 = 100: t0 = -99936 / -100100, so x0
    // becomes about -64, the widened edge.
    x0 = ax + static_cast<long long>(t0 * dx);
    y0 = ay + static_cast<long long>(t0 * dy);
    x1 = ax + static_cast<long long>(t1 * dx);
    y1 = ay + static_cast<long long>(t1 * dy);
    return true;
}

bool cut_rect_to_sheet(const rect_feuille& r, long long& x, long long& y, long long& w,
                       long long& h) {
    // The rectangle's far edges x + w and y + h must be in range too, not only its corner.
    if (sure(x) && sure(y) && sure(x + w) && sure(y + h)) return true;
    if (r.vide()) return false;
    const long long l = std::max(x, r.xmin - marge_coupe);
    const long long t = std::max(y, r.ymin - marge_coupe);
    const long long rr = std::min(x + w, r.xmax + marge_coupe);
    const long long b = std::min(y + h, r.ymax + marge_coupe);
    // An empty overlap with the widened sheet leaves nothing to draw.
    if (rr <= l || b <= t) return false;
    x = l;
    y = t;
    w = rr - l;
    h = b - t;
    return true;
}
