/*
 * A menu button holding one action's qualifier code. The menu is rebuilt from offerts each time it
 * opens, and the chosen item's callback hands its code back to montrer(), which stores it and
 * relabels the button.
 */
#include "editor/choix_qualificatif.h"

#include <FL/Fl.H>

#include <cstdint>
#include <string>

#include "model/gt_norm.h"
#include "model/qualificatifs_sortie.h"

namespace {

// Code 0 shows nothing; any other code gets its text from a throwaway action on output -1.
std::string texte(int code) { return code == 0 ? "" : tpen_action(-1, code, "").convert_qualificatif(); }

}  // namespace

choix_qualificatif::choix_qualificatif(int x, int y, int w, int h) : Fl_Menu_Button(x, y, w, h) {
    box(FL_THIN_UP_BOX);
    labelsize(11);
    textsize(12);
    tooltip("Qualifier: N while the step is active, S sets the output, R resets it "
            "(bool outputs); P on event outputs");
}

void choix_qualificatif::montrer(int code) {
    code_ = code;
    copy_label(texte(code).c_str());
    redraw();
}

void choix_qualificatif::remplir_menu() {
    clear();
    const std::vector<int> codes =
        offerts ? offerts() : qualificatifs_offerts(false, code_);
    for (int code : codes) {
        // The code rides in the item's user data as a pointer-sized integer.
        const int i = add(texte(code).c_str(), 0, &choisi,
                          reinterpret_cast<void*>(static_cast<std::intptr_t>(code)), FL_MENU_RADIO);
        if (code == code_) mode(i, FL_MENU_RADIO | FL_MENU_VALUE);
    }
}

int choix_qualificatif::handle(int event) {
    // Opens on a click, or on Space while focused.
    const bool ouvre =
        event == FL_PUSH || (event == FL_KEYBOARD && Fl::focus() == this && Fl::event_key() == ' ');
    // Rebuilt before the base class handles the event, so the menu it pops up is the fresh one.
    if (ouvre) remplir_menu();
    return Fl_Menu_Button::handle(event);
}

void choix_qualificatif::choisi(Fl_Widget* w, void* code) {
    // The widget passed is the menu button itself; the item's data gives back its code.
    static_cast<choix_qualificatif*>(w)->montrer(
        static_cast<int>(reinterpret_cast<std::intptr_t>(code)));
}
