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

// The qualifiers an action may take on an output: P on an event output, N,
// S and R on a bool one; `montre`, the qualifier shown, is offered too when
// it is another one (a qualifier read from a file).
std::vector<int> qualificatifs_offerts(bool sortie_evenement, int montre);

// The qualifier an action gets from a row showing `montre` (0 for none) that
// names an output of the given kind. A qualifier that fits the output is
// taken; so is the one the row's action had before on that same output
// (`avant`, 0 when the row held no action on it), whatever it is; any other
// gives the output's default: P on an event output, N on a bool one.
int qualificatif_retenu(int montre, bool sortie_evenement, int avant);

#endif
