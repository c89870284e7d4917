// What the editor does to all the chosen elements at once: move them and
// delete them. Every change goes through the chart's primitive changes, so
// that an attached history records the whole as one gesture.
#ifndef KVQ_SELECTION_EDITION_GROUPE_H
#define KVQ_SELECTION_EDITION_GROUPE_H

#include "model/gt_norm.h"
#include "selection/selection_graphe.h"

class index_spatial;

// The farthest cell from the sheet's origin an element may be moved or
// pasted to: its link units stay well inside the file's 32-bit numbers.
constexpr long LIMITE_CELLULE = 50000000;

struct decalage_cellules {
    int dx = 0;
    int dy = 0;
};

// Moves the chosen steps and transitions by (dx, dy) cells. A link whose
// elements are all chosen moves whole, its junction and bends with it; a
// chosen link that keeps elements behind moves its junction bar by dy; the
// other links re-route as they do when one element moves. The move is cut
// short so that no chosen element leaves the sheet's first row or column
// (one already beyond it goes no further) or goes past LIMITE_CELLULE.
// Returns the move made. Only the links of the chosen elements are looked
// at and re-routed: found through the index when one is given (its cost
// then follows the selection, not the chart), by reading the links through
// otherwise.
decalage_cellules deplace_groupe(tpen_fichier& f, const selection_graphe& s, int dx, int dy,
                                 const index_spatial* index = nullptr);

// Deletes the chosen elements, with the result of deleting them one by one
// as the Del mode does: a chosen link goes with all its connections, a
// step or a transition with its own, and a link left without steps goes.
// Done in one pass over the tables, whatever the number of elements.
void supprime_groupe(tpen_fichier& f, const selection_graphe& s);

#endif
