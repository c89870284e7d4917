// Automatic layout of a chart: every step and transition placed afresh on
// the grid, every link drawn again.
//
// The layout is layered: the initial steps (and whatever nothing leads to)
// on the top layer, each element one layer below the lowest element leading
// to it, so that a sequence runs down one column; the branches of a
// divergence side by side, each as wide as its actions and receptivities
// need; links that lead back up the chart (the jumps closing a loop, and
// every link into an initial step) in lanes beside the elements they pass.
// Graphviz's dot engine orders and places the elements of each layer; the
// result is snapped to the grid so that no two elements share a cell, no
// action list or receptivity covers an element, no link passes through an
// element or an action list, and no two links run along each other except
// where they join above or below one step. Each link's junction lies on a
// row of its own between the layers; the model's re-routing then keeps the
// links as it keeps them after a move. The same chart always gives the same
// layout.
#ifndef KVQ_LAYOUT_ARRANGE_H
#define KVQ_LAYOUT_ARRANGE_H

#include "model/gt_norm.h"

// Lays the chart out. Steps and transitions get new cells; every sub-link
// that names a step and a transition of the chart gets a new polyline. The
// chart's structure (its tables, their order, every reference) does not
// change. Changes go through the chart's journal (moves of steps and
// transitions, changes of links), so an editor records them as one gesture.
// Returns false, leaving the chart as it was, when the layout engine cannot
// be run.
bool arrange_chart(tpen_fichier& f);

#endif
