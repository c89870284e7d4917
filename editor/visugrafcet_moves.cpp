// Mov mode: the element pressed on follows the pointer, steps and
// transitions from cell to cell, junction bars and sub-link segments in link
// units; the links re-route as it goes.
#include <FL/Enumerations.H>

#include "editor/visugrafcet.h"
#include "spatial/liens_a_suivre.h"

// The element recorded at the press follows the pointer: erased, moved,
// painted again (the links it carries show at the release's redraw).
void visugrafcet::drag_mov(int x, int y) {
    rendre_courante();
    const int i = index_surligne;
    switch (type_surligne) {
    case type_element::etape:
        if (!valid_index(i, table_etapes.size())) return;
        step_xforms_undraw(i);
        step_xforms_move(i, x, y);
        step_xforms_draw(i, FL_RED);
        break;
    case type_element::transition:
        if (!valid_index(i, table_transitions.size())) return;
        trans_xforms_undraw(i);
        trans_xforms_move(i, x, y);
        trans_xforms_draw(i, FL_RED);
        break;
    case type_element::lien:
        if (!valid_index(i, table_liens.size())) return;
        lien_xforms_undraw(i);
        if (souslien_surligne == 0)
            lien_xforms_move(i, x, y);
        else
            souslien_xforms_move(i, souslien_surligne, segment_surligne, x, y);
        lien_xforms_draw(i, 1, FL_BLACK);
        break;
    case type_element::rien:
        break;
    }
}

// Steps and transitions go to the cell under the pointer; only their own
// links re-route, found through the index.
void visugrafcet::step_xforms_move(int step, int x, int y) {
    const vue_feuille v = vue();
    deplace_element(*this, index_, table_graphe::etapes, step, static_cast<int>(v.px_cell_x(x)),
                    static_cast<int>(v.py_cell_y(y)));
}

void visugrafcet::trans_xforms_move(int transition, int x, int y) {
    const vue_feuille v = vue();
    deplace_element(*this, index_, table_graphe::transitions, transition,
                    static_cast<int>(v.px_cell_x(x)), static_cast<int>(v.py_cell_y(y)));
}

void visugrafcet::lien_xforms_move(int link, int x, int y) {
    const vue_feuille v = vue();
    deplace_jonction(link, static_cast<long>(v.px_unit_bar_x(x)),
                     static_cast<long>(v.py_unit_bar_y(y)));
}

void visugrafcet::souslien_xforms_move(int link, int sublink, int segment, int x, int y) {
    const vue_feuille v = vue();
    deplace_segment(link, sublink, segment, static_cast<long>(v.px_unit_seg_x(x)),
                    static_cast<long>(v.py_unit_seg_y(y)));
}
