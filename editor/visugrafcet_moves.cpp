// Mov mode: the element pressed on follows the pointer, steps and
// transitions from cell to cell, junction bars and sub-link segments in link
// units; the links re-route as it goes.
#include <FL/Enumerations.H>

#include "editor/visugrafcet.h"

namespace {

// Puts a step's or a transition's grid position on the cell under the pointer.
template <class Element>
void sur_cellule_pointee(Element& e, const vue_feuille& v, int x, int y) {
    e.x = static_cast<int>(v.px_cell_x(x));
    e.y = static_cast<int>(v.py_cell_y(y));
}

}  // namespace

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

void visugrafcet::step_xforms_move(int step, int x, int y) {
    if (!valid_index(step, table_etapes.size())) return;
    sur_cellule_pointee(table_etapes[step], vue(), x, y);
    update_deplacements_liens();
}

void visugrafcet::trans_xforms_move(int transition, int x, int y) {
    if (!valid_index(transition, table_transitions.size())) return;
    sur_cellule_pointee(table_transitions[transition], vue(), x, y);
    update_deplacements_liens();
}

void visugrafcet::lien_xforms_move(int link, int x, int y) {
    if (!valid_index(link, table_liens.size())) return;
    const vue_feuille v = vue();
    table_liens[link].update_deplacements(static_cast<long>(v.px_unit_bar_x(x)),
                                          static_cast<long>(v.py_unit_bar_y(y)));
}

void visugrafcet::souslien_xforms_move(int link, int sublink, int segment, int x, int y) {
    if (!valid_index(link, table_liens.size())) return;
    const vue_feuille v = vue();
    table_liens[link].update_deplacements_souslien(sublink, segment,
                                                   static_cast<long>(v.px_unit_seg_x(x)),
                                                   static_cast<long>(v.py_unit_seg_y(y)));
    update_deplacements_liens();
}
