// How far a chart reaches on the sheet: the right and bottom edges of what
// is drawn, in pixels from the sheet's origin with no scroll, at a scale.
// The main window's sliders and the wheel scroll that far.
#ifndef KVQ_VIEW_CHART_EXTENT_H
#define KVQ_VIEW_CHART_EXTENT_H

#include "model/gt_norm.h"

struct emprise_graphe {
    long long droite = 0;
    long long bas = 0;
};

// Steps with their actions, transitions with their receptivities (a text
// counts for at most 200 characters, so that one huge text does not turn
// the whole scroll range into empty sheet) and every point of every link,
// at s pixels per grid cell. Nothing drawn left of or above the origin
// counts.
emprise_graphe emprise_dessin(const tpen_fichier& f, long long s);

#endif
