// The drawing sheet widget: repaints through its editor and forwards pointer events.
#include "editor/OFL_feuille.h"

#include <FL/Fl.H>

#include <iostream>
#include <string>

#include "editor/visugrafcet.h"

OFL_feuille::OFL_feuille(int x, int y, int w, int h) : Fl_Widget(x, y, w, h, nullptr) {
    box(FL_NO_BOX);
}

void OFL_feuille::draw() {
    // The toolkit has already made the window (or its back buffer) current.
    if (editeur) editeur->peindre_feuille();
}

int OFL_feuille::handle(int event) {
    if (!editeur) {
        std::cerr << "ERROR in OFL_circuit::handle(): no editor linked !\n";
        return 0;
    }
    const int x = Fl::event_x();
    const int y = Fl::event_y();
    switch (event) {
    case FL_PUSH:
        editeur->push(x, y);
        return 1;
    case FL_RELEASE:
        editeur->release(x, y);
        return 0;
    case FL_ENTER:
        editeur->motion(x, y);
        return 0;
    case FL_DRAG:
        editeur->drag(x, y);
        return 0;
    case FL_PASTE:  // the clipboard's text that Ctrl+V asked for
        editeur->colle_texte(std::string(Fl::event_text(), static_cast<std::size_t>(Fl::event_length())));
        return 1;
    default:
        return 0;
    }
}
