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
    // The leg before the final drop is a horizontal one only in a polyline of
    // four points or more; in one of three its start is the junction itself.
    if (n <= 3) return;
    long& prev = coords[2 * (n - 2) + 1];
    long& prev2 = coords[2 * (n - 3) + 1];
    if (sens == code_sens::sous_jonction) {
        // The horizontal leg before the final drop stays a cell above the element.
        if (prev >= y - 19) prev = prev2 = y - 20;
    } else if (sens == code_sens::sur_jonction) {
        if (prev <= y + 19) prev = prev2 = y + 20;
    }
}

namespace {

// The first horizontal leg stays half a cell off the junction at level y:
// whether the leg at level `leg` must move, and where to.
bool first_leg_moves(long leg, long y, int sens, long& level) {
    if (sens == code_sens::sur_jonction) {
        level = y - 10;
        return leg >= y - 9;
    }
    level = y + 10;
    return leg <= y + 9;
}

}  // namespace

void tpe_graphique::update_first_y_and_co(long y, int sens) {
    const int n = nb_points();
    if (n < 1) return;
    coords[1] = y;
    // Likewise, the first horizontal leg ends before the last point only in a
    // polyline of four points or more.
    if (n <= 3) return;
    long level;
    if (first_leg_moves(coords[3], y, sens, level)) coords[3] = coords[5] = level;
}

bool tpe_graphique::first_y_and_co_changes(long y, int sens) const {
    const int n = nb_points();
    if (n < 1) return false;
    if (coords[1] != y) return true;
    long level;
    return n > 3 && first_leg_moves(coords[3], y, sens, level) &&
           (coords[3] != level || coords[5] != level);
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
    // A horizontal first leg starts on the junction: it follows the
    // junction's level and is not dragged off it.
    if (y == ya || seg == 1) return 0;
    // A horizontal leg keeps clear of the element it leads to.
    const long margin = (type_lien == code_element::etape) ? 14 : 4;
    bool allowed = false;
    if (sens == code_sens::sur_jonction)
        allowed = y > y_fin + margin;
    else if (sens == code_sens::sous_jonction)
        allowed = y < y_fin - margin;
    if (allowed) ya = yb = y;
    return 1;
}
