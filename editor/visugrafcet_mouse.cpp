// Edit modes and mouse interaction on the sheet: the highlight of the element
// under the pointer, the dispatch of presses, drags and releases to their
// mode, and what Ins, Edit and Del do (Mov is in visugrafcet_moves.cpp).
#include <FL/Enumerations.H>

#include <algorithm>
#include <limits>
#include <string>

#include "editor/OFD_step_form.h"
#include "editor/OFD_trans_form.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "spatial/requetes_vue.h"

void visugrafcet::xforms_unhighlight() {
    switch (type_surligne) {
    case type_element::etape: step_xforms_draw(index_surligne, FL_WHITE); break;
    case type_element::transition: trans_xforms_draw(index_surligne, FL_BLACK); break;
    case type_element::lien: lien_xforms_draw(index_surligne, 1, FL_BLACK); break;
    case type_element::rien: break;
    }
    // A chosen or marked element gets its marks back.
    if (type_surligne != type_element::rien && peut_peindre())
        peint_marques(type_surligne, index_surligne, vue());
    type_surligne = type_element::rien;
}

// Hit-tests the steps, then the transitions near the pointer, in the order
// of their tables: the last one hit is recorded (a transition beats a step,
// a higher index beats a lower one).
void visugrafcet::surligne_etapes_transitions(int x, int y) {
    const boite_liens pres = autour_du_pointeur(vue(), x, y);
    for (int i : index_.dans(table_graphe::etapes, pres))
        if (step_xforms_highlight(i, x, y)) {
            type_surligne = type_element::etape;
            index_surligne = i;
        }
    for (int i : index_.dans(table_graphe::transitions, pres))
        if (trans_xforms_highlight(i, x, y)) {
            type_surligne = type_element::transition;
            index_surligne = i;
        }
}

// While the chart is played the sheet neither highlights nor edits.

void visugrafcet::motion(int x, int y) {
    if (en_jeu) return;
    rendre_courante();
    xforms_unhighlight();
    // The first motion over a chart whose index was never built hit-tests
    // by reading every element, which costs less than the build; the
    // window builds the index a moment after showing the chart, and a
    // later motion builds it if the window did not.
    if (!index_.jamais_construit() || motion_sans_index) index_.prepare();
    motion_sans_index = true;
    // Only the links near the pointer can be hit.
    for (int i : index_.dans(table_graphe::liens, autour_du_pointeur(vue(), x, y))) {
        const int c = lien_xforms_highlight(i, &segment_surligne, x, y);
        if (c != -1) {
            type_surligne = type_element::lien;
            souslien_surligne = c;
            index_surligne = i;
        }
    }
    surligne_etapes_transitions(x, y);
}

// ---------------------------------------------------------------- dispatch
// Every mode is named in each switch, so that a new mode cannot be forgotten;
// a mode number outside 1 to 4, which change_mode(int) lets in, does nothing.

// A press begins a gesture of the history; the release ends it, or the
// press itself when it does all there is to do (a dialog, a deletion).
// The press acts on what lies under the press itself: a tap, a pen or a
// remote desktop may press where no pointer motion was reported before.
void visugrafcet::push(int x, int y) {
    if (en_jeu) return;
    efface_repere();  // Go to's mark lasts until the next gesture
    motion(x, y);
    debut_geste();
    switch (mode) {
    case mode_edition::ins: push_ins(x, y); break;
    case mode_edition::edit:
        push_edit();
        fin_geste();
        break;
    case mode_edition::mov: push_selection(x, y); break;  // else the drag does the work
    case mode_edition::del:
        selection_.choix.efface();  // the indices after the deleted one move
        push_del();
        fin_geste();
        break;
    }
}

void visugrafcet::drag(int x, int y) {
    if (en_jeu) return;
    switch (mode) {
    case mode_edition::ins: drag_ins(x, y); break;
    case mode_edition::mov:
        if (!drag_selection(x, y)) drag_mov(x, y);
        break;
    case mode_edition::edit:
    case mode_edition::del: break;
    }
}

void visugrafcet::release(int x, int y) {
    if (en_jeu) return;
    switch (mode) {
    case mode_edition::ins:
        drag_ins(x, y);  // the element under the release itself, dragged to or not
        release_ins();
        break;
    case mode_edition::mov:
        if (release_selection(x, y)) break;
        xforms_draw();  // shows every link that followed
        break;
    case mode_edition::del: xforms_draw(); break;
    case mode_edition::edit: break;
    }
    fin_geste();
}

// ---------------------------------------------------------------- Ins

// On a step or a transition a press begins a link gesture; elsewhere, also
// on a link, it creates the next element.
void visugrafcet::push_ins(int x, int y) {
    if (type_surligne == type_element::etape || type_surligne == type_element::transition) {
        type_origine_lien = type_surligne;
        index_origine_lien = index_surligne;
        return;
    }
    insere_element(x, y);
    xforms_draw();
}

// A new element's number lies above every number of its kind in the chart,
// whatever renumbering, undo, paste or import came before, and above every
// number handed out since the chart was loaded (the counter never goes down).
void visugrafcet::insere_element(int x, int y) {
    const vue_feuille v = vue();
    const int X = static_cast<int>(v.px_cell_x(x));
    const int Y = static_cast<int>(v.py_cell_y(y));
    const bool etape = prochain_est_etape == 1;
    int& compteur = etape ? num_etape_max : num_transition_max;
    compteur = std::max(compteur, etape ? identification_numero_etape_max()
                                        : identification_numero_transition_max());
    if (compteur == std::numeric_limits<int>::max()) {
        fl_show_Salert(std::string(etape ? "Step" : "Transition") + " " +
                       std::to_string(compteur) +
                       " has the largest number a chart file can hold: no number is left above "
                       "it.\nRenumber it, then insert again.");
        return;
    }
    ++compteur;
    if (etape)
        add_fin_etape(tpen_etape(code_etape::NS, static_cast<unsigned long>(compteur), X, Y));
    else
        add_fin_transition(tpen_transition(X, Y, compteur));
    prochain_est_etape = etape ? 0 : 1;
}

// Tracks the step or transition under the pointer; links are not tested.
void visugrafcet::drag_ins(int x, int y) {
    rendre_courante();
    type_surligne = type_element::rien;
    surligne_etapes_transitions(x, y);
}

// Links a step and a transition in the direction of the gesture; a gesture
// between two elements of the same kind is refused.
void visugrafcet::release_ins() {
    if (type_surligne == type_element::etape) {
        if (type_origine_lien == type_element::etape) {
            fl_show_Smessage3("STEP to STEP", "FORBIDDEN", "");
        } else if (type_origine_lien == type_element::transition) {
            add_transition_etape_link(index_origine_lien, index_surligne);
            xforms_draw();
        }
    } else if (type_surligne == type_element::transition) {
        if (type_origine_lien == type_element::transition) {
            fl_show_Smessage3("TRANSITION to TRANSITION", "FORBIDDEN", "");
        } else if (type_origine_lien == type_element::etape) {
            add_etape_transition_link(index_origine_lien, index_surligne);
            xforms_draw();
        }
    }
    type_origine_lien = type_element::rien;
}

// ---------------------------------------------------------------- Edit

void visugrafcet::push_edit() {
    if (type_surligne == type_element::etape)
        edite_etape(index_surligne);
    else if (type_surligne == type_element::transition)
        edite_transition(index_surligne);
}

// The dialog works on a copy; the chart takes it back only when confirmed.
void visugrafcet::edite_etape(int step) {
    if (!valid_index(step, table_etapes.size())) return;
    OFD_step_form form(fenetre, table_etapes[step]);
    if (form.activation(nb_inputs, table_inputs, nb_outputs, table_outputs) != 1 ||
        !valid_index(step, table_etapes.size()))
        return;
    remplace_etape(step, form.value());
    rendre_courante();
    xforms_draw();
}

void visugrafcet::edite_transition(int transition) {
    if (!valid_index(transition, table_transitions.size())) return;
    OFD_trans_form form(fenetre, table_transitions[transition]);
    if (form.activation(*this, check_receptivities) != 1 ||
        !valid_index(transition, table_transitions.size()))
        return;
    remplace_transition(transition, form.value());
    rendre_courante();
    xforms_draw();
}

// ---------------------------------------------------------------- Del

// Deletes the element under the pointer; the sheet is redrawn in every case.
void visugrafcet::push_del() {
    switch (type_surligne) {
    case type_element::transition: sup_transition(index_surligne); break;
    case type_element::lien: sup_lien(index_surligne, souslien_surligne); break;
    case type_element::etape: sup_etape(index_surligne); break;
    case type_element::rien: break;
    }
    type_surligne = type_element::rien;
    xforms_draw();
}
