// Edit modes and mouse interaction on the sheet: highlight, insert and link,
// edit through the dialogs, move, delete.
#include <FL/Enumerations.H>

#include "editor/OFD_step_form.h"
#include "editor/OFD_trans_form.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"

namespace {

bool valid_index(int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

enum { MODE_INS = 1, MODE_EDIT = 2, MODE_MOV = 3, MODE_DEL = 4 };
enum { RIEN = 0, ETAPE = 1, TRANSITION = 2, LIEN = 3 };

}  // namespace

void visugrafcet::xforms_unhighlight() {
    switch (type_surligne) {
    case ETAPE: step_xforms_draw(index_surligne, FL_WHITE); break;
    case TRANSITION: trans_xforms_draw(index_surligne, FL_BLACK); break;
    case LIEN: lien_xforms_draw(index_surligne, 1, FL_BLACK); break;
    default: break;
    }
    type_surligne = RIEN;
}

// Hit-tests every step, then every transition: the last one hit is recorded
// (a transition beats a step, a higher index beats a lower one).
void visugrafcet::surligne_etapes_transitions(int x, int y) {
    for (int i = 0; i < static_cast<int>(table_etapes.size()); ++i)
        if (step_xforms_highlight(i, x, y)) {
            type_surligne = ETAPE;
            index_surligne = i;
        }
    for (int i = 0; i < static_cast<int>(table_transitions.size()); ++i)
        if (trans_xforms_highlight(i, x, y)) {
            type_surligne = TRANSITION;
            index_surligne = i;
        }
}

void visugrafcet::motion(int x, int y) {
    rendre_courante();
    xforms_unhighlight();
    for (int i = 0; i < static_cast<int>(table_liens.size()); ++i) {
        const int c = lien_xforms_highlight(i, &segment_surligne, x, y);
        if (c != -1) {
            type_surligne = LIEN;
            souslien_surligne = c;
            index_surligne = i;
        }
    }
    surligne_etapes_transitions(x, y);
}

void visugrafcet::push(int x, int y) {
    rendre_courante();
    switch (mode) {
    case MODE_INS:
        if (type_surligne == ETAPE) {
            type_origine_lien = ETAPE;
            index_origine_lien = index_surligne;
        } else if (type_surligne == TRANSITION) {
            type_origine_lien = TRANSITION;
            index_origine_lien = index_surligne;
        } else {
            const vue_feuille v = vue();
            const int X = static_cast<int>(v.px_cell_x(x));
            const int Y = static_cast<int>(v.py_cell_y(y));
            if (prochain_est_etape == 1) {
                add_fin_etape(tpen_etape(2, static_cast<unsigned long>(num_etape_max + 1), X, Y));
                ++num_etape_max;
                prochain_est_etape = 0;
            } else {
                add_fin_transition(tpen_transition(X, Y, num_transition_max + 1));
                ++num_transition_max;
                prochain_est_etape = 1;
            }
            xforms_draw();
        }
        break;
    case MODE_EDIT:
        if (type_surligne == ETAPE && valid_index(index_surligne, table_etapes.size())) {
            OFD_step_form form(fenetre, table_etapes[index_surligne]);
            if (form.activation(nb_inputs, table_inputs, nb_outputs, table_outputs) == 1 &&
                valid_index(index_surligne, table_etapes.size())) {
                table_etapes[index_surligne] = form.value();
                rendre_courante();
                xforms_draw();
            }
        } else if (type_surligne == TRANSITION &&
                   valid_index(index_surligne, table_transitions.size())) {
            OFD_trans_form form(fenetre, table_transitions[index_surligne]);
            if (form.activation(*this, check_receptivities) == 1 &&
                valid_index(index_surligne, table_transitions.size())) {
                table_transitions[index_surligne] = form.value();
                rendre_courante();
                xforms_draw();
            }
        }
        break;
    case MODE_DEL:
        if (type_surligne == TRANSITION)
            sup_transition(index_surligne);
        else if (type_surligne == LIEN)
            sup_lien(index_surligne, souslien_surligne);
        else if (type_surligne == ETAPE)
            sup_etape(index_surligne);
        type_surligne = RIEN;
        xforms_draw();
        break;
    default:  // Mov: the drag does the work
        break;
    }
}

void visugrafcet::drag(int x, int y) {
    if (mode == MODE_INS) {
        rendre_courante();
        type_surligne = RIEN;
        surligne_etapes_transitions(x, y);
        return;
    }
    if (mode != MODE_MOV) return;
    rendre_courante();
    const int i = index_surligne;
    switch (type_surligne) {
    case ETAPE:
        if (!valid_index(i, table_etapes.size())) return;
        step_xforms_undraw(i);
        step_xforms_move(i, x, y);
        step_xforms_draw(i, FL_RED);
        break;
    case TRANSITION:
        if (!valid_index(i, table_transitions.size())) return;
        trans_xforms_undraw(i);
        trans_xforms_move(i, x, y);
        trans_xforms_draw(i, FL_RED);
        break;
    case LIEN:
        if (!valid_index(i, table_liens.size())) return;
        lien_xforms_undraw(i);
        if (souslien_surligne == 0)
            lien_xforms_move(i, x, y);
        else
            souslien_xforms_move(i, souslien_surligne, segment_surligne, x, y);
        lien_xforms_draw(i, 1, FL_BLACK);
        break;
    default:
        break;
    }
}

void visugrafcet::release(int, int) {
    switch (mode) {
    case MODE_INS:
        if (type_surligne == ETAPE) {
            if (type_origine_lien == ETAPE) {
                fl_show_Smessage3("STEP to STEP", "FORBIDDEN", "");
            } else if (type_origine_lien == TRANSITION) {
                add_transition_etape_link(index_origine_lien, index_surligne);
                xforms_draw();
            }
        } else if (type_surligne == TRANSITION) {
            if (type_origine_lien == TRANSITION) {
                fl_show_Smessage3("TRANSITION to TRANSITION", "FORBIDDEN", "");
            } else if (type_origine_lien == ETAPE) {
                add_etape_transition_link(index_origine_lien, index_surligne);
                xforms_draw();
            }
        }
        type_origine_lien = RIEN;
        break;
    case MODE_MOV:
    case MODE_DEL:
        xforms_draw();
        break;
    default:
        break;
    }
}

void visugrafcet::step_xforms_move(int step, int x, int y) {
    if (!valid_index(step, table_etapes.size())) return;
    const vue_feuille v = vue();
    table_etapes[step].x = static_cast<int>(v.px_cell_x(x));
    table_etapes[step].y = static_cast<int>(v.py_cell_y(y));
    update_deplacements_liens();
}

void visugrafcet::trans_xforms_move(int transition, int x, int y) {
    if (!valid_index(transition, table_transitions.size())) return;
    const vue_feuille v = vue();
    table_transitions[transition].x = static_cast<int>(v.px_cell_x(x));
    table_transitions[transition].y = static_cast<int>(v.py_cell_y(y));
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
