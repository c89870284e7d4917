// The left-to-right order of a layered graph's nodes on each layer, from
// Graphviz's dot engine (through libgvc): it orders the nodes of each layer
// so that few paths cross.
#ifndef KVQ_LAYOUT_DOT_COLUMNS_H
#define KVQ_LAYOUT_DOT_COLUMNS_H

#include <vector>

#include "layout/layered_graph.h"

namespace layering {

// The place of every node in its layer's order (0 the leftmost); false,
// with `order` untouched, when the engine could not be run. dot's edges
// are the paths' steps from layer to layer, as path_steps gives them.
bool dot_order(const graph& g, std::vector<int>& order);

}  // namespace layering

#endif
