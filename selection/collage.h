// Pasting a fragment (selection/fragment.h) into a chart: its elements come
// in with fresh numbers, its signals are matched by name, and it lands at a
// chosen cell.
#ifndef KVQ_SELECTION_COLLAGE_H
#define KVQ_SELECTION_COLLAGE_H

#include <string>

#include "model/gt_norm.h"
#include "selection/selection_graphe.h"

struct resultat_collage {
    std::string refus;        // why nothing was pasted; empty when it was
    selection_graphe colles;  // the pasted steps, transitions and links
    // The highest step and transition numbers handed out, the pasted ones
    // included.
    int num_etape_max = 0;
    int num_transition_max = 0;
    bool reussi() const { return refus.empty(); }
};

// The top-left cell of the fragment's steps and transitions: the smallest
// column and the smallest row among them. False for a fragment without
// either.
bool coin_fragment(const tpen_fichier& fragment, long& x, long& y);

// Where a fragment lands beside the place it was copied from: its top row,
// two columns to the right of its rightmost element.
void cellule_a_cote(const tpen_fichier& fragment, long& x, long& y);

// Pastes the fragment so that its top-left cell (coin_fragment) lands on
// (x, y). Steps and transitions are numbered above both the given numbers
// and the chart's highest, in the order of their numbers in the fragment;
// the connections among them come with their links. Each signal the
// fragment's elements use is matched by name: one the chart lacks is
// declared in it; one the chart declares with another type, or as an input
// where the fragment has an output (or the other way round), refuses the
// whole paste, and so does a fragment that would land beyond LIMITE_CELLULE.
// On a refusal the chart is unchanged. Receptivities and conditions are
// pasted as they are written.
// The fragment is taken by value: one handed over with std::move has its
// elements moved into the chart.
resultat_collage colle_fragment(tpen_fichier& f, tpen_fichier fragment, long x, long y,
                                int num_etape_max, int num_transition_max);

#endif
