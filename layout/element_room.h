// The room a step's actions and a transition's texts take beside the
// element, as the editor draws them and as the page exports (PDF, SVG) draw
// them, whichever is larger.
#ifndef KVQ_LAYOUT_ELEMENT_ROOM_H
#define KVQ_LAYOUT_ELEMENT_ROOM_H

#include "model/gt_norm.h"

// Rows and columns around an element's cell, in grid cells.
struct element_room {
    int above = 0;  // rows above the element's row (a first action's condition)
    int below = 0;  // rows below it (the later actions)
    int right = 0;  // columns right of the element's column, a free one included
};

// The rows of a step's action list relative to the step's row, as the editor
// stacks them: a condition takes a row of its own, the first one the row
// above the step. top > bottom when the step has no action.
struct action_rows {
    int top = 0;
    int bottom = -1;
};
action_rows rows_of_actions(const tpen_etape& e);

// Right edge of a step's action boxes, in sixtieths of a cell from the step's
// centre, as the editor draws them: a qualifier box half a cell wide one cell
// right of the centre, then an output box max(3, 2n/5) cells wide for an
// output name of n characters. 0 when the step has no action.
long action_boxes_right(const tpen_fichier& f, const tpen_etape& e);

// Right end of a transition's receptivity text, in sixtieths of a cell from
// its centre, as a page export draws it (the widest drawing): from one cell
// right of the centre. 0 when it has none.
long receptivity_right(const tpen_transition& t);

element_room room_of_step(const tpen_fichier& f, const tpen_etape& e);
element_room room_of_transition(const tpen_transition& t);

#endif
