// Where each chart element may show on the sheet, in link units (20 to a
// cell), at any zoom: a box that holds everything the editor draws for it
// (the step with its name and its block of actions, the transition with its
// number and receptivity, the link with its bends, arrows and junction bar)
// and every point where the pointer hits it. The boxes are generous, never
// tight: they only decide what is worth looking at more closely.
#ifndef KVQ_SPATIAL_ETENDUE_ELEMENTS_H
#define KVQ_SPATIAL_ETENDUE_ELEMENTS_H

#include "model/gt_norm.h"

// A box in link units, edges included.
struct boite_liens {
    long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool coupe(const boite_liens& o) const {
        return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
};

// The boxes of step i, transition i and link i of the chart (the index is
// taken as valid).
boite_liens etendue_etape(const tpen_fichier& f, int i);
boite_liens etendue_transition(const tpen_fichier& f, int i);
boite_liens etendue_lien(const tpen_fichier& f, int i);

#endif
