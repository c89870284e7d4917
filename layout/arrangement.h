// What the layout decides before the links are drawn: the layered graph, the
// column of every node and the row of every layer, and the room around them.
#ifndef KVQ_LAYOUT_ARRANGEMENT_H
#define KVQ_LAYOUT_ARRANGEMENT_H

#include <vector>

#include "layout/layered_graph.h"
#include "model/gt_norm.h"

namespace layering {

struct arrangement {
    graph g;
    // Each node's box, in columns from the node's column: what it draws left
    // of it (a transition's number) and right of it (actions, receptivity).
    std::vector<int> left;
    std::vector<int> right;
    std::vector<long> column;  // each node's column
    std::vector<long> lane_column;  // each outside lane's column, by connection
    std::vector<int> above;    // rows each layer's elements take above their row
    std::vector<int> below;    // and below it
    std::vector<long> row;     // each layer's row (elements' centres)
    // Tracks of the gap below layer r at index r + 1 (the gap above the top
    // layer at 0): the row of the topmost track and the number of tracks.
    std::vector<long> first_track_row;
    std::vector<int> track_count;
};

// The polylines, in link units, of every sub-link of the chart's links that
// names a step and a transition of the chart, indexed [link][sub-link]; an
// empty polyline for the others, which keep theirs. Fills the rows of the
// arrangement (they depend on the number of tracks the links need).
std::vector<std::vector<std::vector<long>>> route_links(const tpen_fichier& f, arrangement& a);

}  // namespace layering

#endif
