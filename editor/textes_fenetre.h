// The look of the texts in the program's own windows (Run, Verify): labels
// in Times at size 12, a text standing left inside its box.
#ifndef KVQ_EDITOR_TEXTES_FENETRE_H
#define KVQ_EDITOR_TEXTES_FENETRE_H

#include <FL/Enumerations.H>

#include <string>

class Fl_Box;

// Gives w's label the windows' font; returns w.
template <class W>
W* avec_police(W* w) {
    w->labelfont(FL_TIMES);
    w->labelsize(12);
    return w;
}

// A box showing `label` (copied) left inside it, in the windows' font.
Fl_Box* texte_fenetre(int x, int y, int w, int h, const std::string& label = std::string());

#endif
