// Whether a chart's placement can be shown as it is, or must be laid out
// afresh: elements on top of each other, actions or a receptivity drawn
// over an element, or a link or its junction bar drawn through a step or
// through a step's actions make a chart unreadable.
#ifndef KVQ_LAYOUT_PLACEMENT_CHECK_H
#define KVQ_LAYOUT_PLACEMENT_CHECK_H

#include <string>

#include "model/gt_norm.h"

// The first fault of the chart's placement, in words naming the elements by
// the numbers the user sees ("steps 3 and 7 share the cell (4, 5)"), or an
// empty text when the placement is usable. The faults, looked for in this
// order:
// - two elements (steps or transitions) in one grid cell; a chart whose
//   positions are missing (every element at one place) has this fault;
// - a step's action list (its qualifier and output boxes, with the rows of
//   its conditions) over another step's square or a transition's bar;
// - a segment of a link's polyline through the inside of a step's square,
//   other than the step the sub-link joins;
// - a segment of a link's polyline through the inside of a step's action
//   list (its boxes and the rows of its conditions, from one cell right of
//   the step's centre);
// - a transition's receptivity over a step's square or another transition's
//   bar on its row (the text from 3/4 of a cell right of the transition's
//   centre to the end of its page drawing);
// - a link's junction bar through the square of a step or the bar of a
//   transition that the link does not join.
// Elements and sub-links that name no element are skipped.
std::string placement_fault(const tpen_fichier& f);

// placement_fault(f) is not empty.
bool placement_unusable(const tpen_fichier& f);

#endif
