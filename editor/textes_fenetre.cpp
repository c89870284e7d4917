/*
 * Makes left-aligned label boxes in the windows' font; copy_label lets the caller's string go away
 * afterwards.
 */
#include "editor/textes_fenetre.h"

#include <FL/Fl_Box.H>

Fl_Box* texte_fenetre(int x, int y, int w, int h, const std::string& label) {
    Fl_Box* b = avec_police(new Fl_Box(x, y, w, h));
    b->copy_label(label.c_str());
    b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    return b;
}
