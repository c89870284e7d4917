// The links a move of some steps and transitions may change, and the move
// of one element that re-routes only them. A link follows its elements and
// its junction may take the level of the step next to its transition, so a
// move changes only the links of the moved elements and those of the
// transitions next to a moved step, provided the chart's links followed
// their elements before the move (as every edit of the editor leaves them).
#ifndef KVQ_SPATIAL_LIENS_A_SUIVRE_H
#define KVQ_SPATIAL_LIENS_A_SUIVRE_H

#include <vector>

#include "model/gt_norm.h"
#include "spatial/index_spatial.h"

// Those links, in increasing order, found through the index; steps and
// transitions give valid indices.
std::vector<int> liens_a_suivre(const tpen_fichier& f, const index_spatial& index,
                                const std::vector<int>& etapes, const std::vector<int>& transitions);

// Step or transition i (t etapes or transitions) goes to cell (x, y) and
// its links follow, as tpen_fichier::deplace_etape and deplace_transition
// do, at the cost of its own links instead of every link of the chart.
void deplace_element(tpen_fichier& f, const index_spatial& index, table_graphe t, int i, int x,
                     int y);

#endif
