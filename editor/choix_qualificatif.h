// A row's qualifier in the step dialog: a small menu button that shows the
// qualifier of the row's action and, pressed, offers the qualifiers that fit
// the row's output (N, S and R on a bool output, P on an event output; the
// qualifier shown stays on offer, so that a choice can be taken back).
#ifndef KVQ_EDITOR_CHOIX_QUALIFICATIF_H
#define KVQ_EDITOR_CHOIX_QUALIFICATIF_H

#include <FL/Fl_Menu_Button.H>

#include <functional>
#include <vector>

class choix_qualificatif : public Fl_Menu_Button {
public:
    choix_qualificatif(int x, int y, int w, int h);

    // Shows qualifier `code` (a code_qualificatif; 0 shows nothing: the
    // row's output will give its default).
    void montrer(int code);
    int code() const { return code_; }

    // The qualifiers to offer, asked each time the menu opens; N, S and R
    // when unset.
    std::function<std::vector<int>()> offerts;

    // Makes the menu of the qualifiers on offer, the one shown ticked; done
    // each time the menu opens, as the row's output may have changed.
    void remplir_menu();

    int handle(int event) override;

private:
    static void choisi(Fl_Widget* w, void* code);

    int code_ = 0;
};

#endif
