#include "editor/OFD_trans_form.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <iostream>
#include <string>

#include "editor/OFD_form_loop.h"
#include "editor/visugrafcet.h"
#include "support/Stringpp.h"
#include "gui/formspp.h"

namespace {
void report_incorrect(const std::string& text) {
    fl_show_Smessage3(text, "is not a CORRECT EXPRESSION",
                      "(missing operator or undefined variable in the I/O list)");
}
}  // namespace

OFD_trans_form::OFD_trans_form(Fl_Window* parent_window, const tpen_transition& t)
    : parent(parent_window), transition(t) {
    form = ofd_begin_form(520, 150);
    evenement = new Fl_Input(50, 20, 200, 30, "Event");
    evenement->labelfont(FL_HELVETICA_BOLD);
    booleen = new Fl_Input(300, 20, 200, 30, "Bool");
    booleen->labelfont(FL_HELVETICA_BOLD);
    ok = new Fl_Button(40, 80, 50, 40, "Ok");
    cancel = new Fl_Button(110, 80, 80, 40, "Cancel");
    form->end();
}

OFD_trans_form::~OFD_trans_form() { delete form; }

int OFD_trans_form::activation(visugrafcet& editeur, int check) {
    return activation(static_cast<const tpen_fichier&>(editeur), check);
}

int OFD_trans_form::activation(const tpen_fichier& chart, int check) {
    ofd_deactivate_parent(parent);

    const std::string& r = transition.receptivite;
    const std::string::size_type colon = r.rfind(':');
    if (colon != std::string::npos) {
        fl_set_Sinput(evenement, my_before(r, static_cast<int>(colon)));
        fl_set_Sinput(booleen, my_after(r, static_cast<int>(colon) + 1));
    } else {
        fl_set_Sinput(evenement, "");
        fl_set_Sinput(booleen, r);
    }

    const int result = ofd_run_ok_cancel(form, "TRANSITION CONDITION", ok, cancel);
    if (result == 0) {
        ofd_activate_parent(parent);
        return 0;
    }

    std::string event_part;
    const std::string e = evenement->value();
    if (!e.empty()) {
        if (check != 0 && !chart.expression_boolenne_valide(e))
            report_incorrect(e);
        else
            event_part = e + ":";
    }

    std::string receptivite;
    const std::string b = booleen->value();
    if (b.empty()) {
        receptivite = event_part.empty() ? "1" : event_part;
    } else {
        std::cerr << "check=" << check << "\n";
        if (check == 0 || chart.expression_boolenne_valide(b)) {
            receptivite = event_part + b;
        } else {
            report_incorrect(b);
            receptivite = event_part;
        }
    }
    transition.receptivite = receptivite;
    ofd_activate_parent(parent);
    return 1;
}
