// What the editor keeps for working on many elements at once: the chosen
// elements, the Mov gesture a press began on them, where Ctrl+V pastes, and
// the element Go to brought into view.
#ifndef KVQ_EDITOR_VISUGRAFCET_SELECTION_H
#define KVQ_EDITOR_VISUGRAFCET_SELECTION_H

#include <FL/Enumerations.H>

#include "selection/selection_graphe.h"

// The kind of an element on the sheet (editor/visugrafcet.h); {} is none.
enum class type_element;

// Colours of the selection, as RGB values (not indexes of the toolkit's
// colour map, which a visual may change): chosen elements are framed and
// drawn in a strong blue, steps filled with a light one, far from the red
// under the pointer; the element Go to found is ringed in magenta.
constexpr Fl_Color couleur_rgb(unsigned r, unsigned g, unsigned b) {
    return static_cast<Fl_Color>((r << 24) | (g << 16) | (b << 8));
}
constexpr Fl_Color COULEUR_SELECTION = couleur_rgb(0x00, 0x6D, 0xFF);
constexpr Fl_Color COULEUR_FOND_SELECTION = couleur_rgb(0x7F, 0xDA, 0xFF);
constexpr Fl_Color COULEUR_REPERE = couleur_rgb(0xFF, 0x00, 0xFF);

// What a Mov press began beside the specified moves.
enum class geste_selection {
    aucun,   // nothing: the press belongs to the specified Mov gestures
    cadre,   // a rubber band from free sheet
    groupe,  // a drag of the chosen elements
};

struct etat_selection {
    selection_graphe choix;
    geste_selection geste = geste_selection::aucun;
    // Shift held at the press: a band adds to the choice, a click on an
    // element adds or removes it.
    bool ajout = false;
    // The element under a Shift press, and whether the pointer left the
    // press's cell before the release (then the press was a drag, not a click).
    type_element sous_pression{};
    int index_pression = 0;
    bool a_bouge = false;
    int depart_x = 0, depart_y = 0;    // the pointer at the press, window pixels
    int fin_x = 0, fin_y = 0;          // at the last drag event
    long cellule_x = 0, cellule_y = 0;  // the pointer's cell the group last followed
    bool cadre_montre = false;          // the rubber band is drawn
    // Where the next paste lands: the pointer's cell when it was on the
    // sheet at Ctrl+V, otherwise beside what was copied.
    bool collage_au_pointeur = false;
    long collage_x = 0, collage_y = 0;
    // The element Go to brought into view, marked until the next gesture.
    type_element repere{};
    int index_repere = 0;
};

#endif
