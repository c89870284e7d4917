// Polyline edits used by the link re-routing: moving the last leg, keeping the
// first and last legs clear of the junction and the element, dragging a segment.
#include <iostream>

#include "model/gt_norm.h"

void tpe_graphique::update_last_x_and_co(long x) {
    const int n = nb_points();
    if (n < 1) return;
    coords[2 * (n - 1)] = x;
    if (n >= 2) coords[2 * (n - 2)] = x;
}

void tpe_graphique::update_last_y_and_co(long y, int sens) {
    const int n = nb_points();
    if (n < 1) return;
    coords[2 * (n - 1) + 1] = y;
    if (n <= 2) return;
    long& prev = coords[2 * (n - 2) + 1];
    long& prev2 = coords[2 * (n - 3) + 1];
    if (sens == 2) {
        // The horizontal leg before the final drop stays a cell above the element.
        if (prev >= y - 19) prev = prev2 = y - 20;
    } else if (sens == 3) {
        if (prev <= y + 19) prev = prev2 = y + 20;
    }
}

void tpe_graphique::update_first_y_and_co(long y, int sens) {
    const int n = nb_points();
    if (n < 1) return;
    coords[1] = y;
    if (n <= 2) return;
    // The first horizontal leg stays half a cell off the junction.
    if (sens == 3) {
        if (coords[3] >= y - 9) coords[3] = coords[5] = y - 10;
    } else {
        if (coords[3] <= y + 9) coords[3] = coords[5] = y + 10;
    }
}

int tpe_graphique::update_segment(int seg, long x, long y, long y_fin, int type_lien, int sens) {
    const int n = nb_points();
    if (n < 2 || n < seg + 1) {
        std::cerr << "in tpe_graphique::update_segment(int seg, long x,long y)\n"
                  << (n < 2 ? "   error: less than 2 points !\n"
                            : "   error: not enough points !\n");
        return 0;
    }
    if (seg < 1) return 0;
    long& xa = coords[2 * (seg - 1)];
    long& ya = coords[2 * (seg - 1) + 1];
    long& xb = coords[2 * seg];
    long& yb = coords[2 * seg + 1];
    if (xa == xb) {
        if (x == xa) return 0;
        xa = xb = x;
        return 1;
    }
    if (ya != yb) return 1;
    if (y == ya) return 0;
    // A horizontal leg keeps clear of the element it leads to.
    const long margin = (type_lien == 0) ? 14 : 4;
    bool allowed = false;
    if (sens == 3)
        allowed = y > y_fin + margin;
    else if (sens == 2)
        allowed = y < y_fin - margin;
    if (allowed) ya = yb = y;
    return 1;
}
