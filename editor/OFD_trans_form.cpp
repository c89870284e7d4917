/*
 * Edits a transition's receptivity as two fields, an event part and a boolean part. activation()
 * splits the stored receptivity into the fields, runs the Ok/Cancel loop with accepte() as the
 * gate for Ok, and stores the joined text only on Ok. accepte() refuses any text a chart file
 * cannot carry, then, when check is not 0, validates both parts against the chart's signals.
 */
#include "editor/OFD_trans_form.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <iostream>
#include <string>
#include <utility>

#include "check/chart_expression_checker.h"
#include "check/receptivity_check.h"
#include "editor/OFD_form_loop.h"
#include "editor/visugrafcet.h"
#include "gtfile/gt_text_rules.h"
#include "gui/formspp.h"

namespace {
void report_incorrect(const std::string& text) {
    fl_show_Smessage3(text, "is not a CORRECT EXPRESSION",
                      "(missing operator or undefined variable in the I/O list)");
}

// The receptivity the two inputs make: "EVENT:BOOL", "EVENT:" without a
// boolean part, BOOL alone without an event part, "1" when both are empty.
std::string receptivite_saisie(const std::string& e, const std::string& b) {
    // Examples: ("", "") gives "1", ("", "x") gives "x", ("ev", "") gives "ev:", ("ev", "x") gives
    // "ev:x".
    if (e.empty()) return b.empty() ? "1" : b;
    return e + ":" + b;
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
    // Runs over the editor's chart.
    return activation(static_cast<const tpen_fichier&>(editeur), check);
}

int OFD_trans_form::activation(const tpen_fichier& chart, int check) {
    ofd_deactivate_parent(parent);

    // Fills each field from its part of the stored receptivity.
    const parties_receptivite p = decoupe_receptivite(transition.receptivite);
    fl_set_Sinput(evenement, p.evenement);
    fl_set_Sinput(booleen, p.booleen);

    // A rejected part keeps the dialog open with the typed texts in place.
    std::string receptivite;
    // accepte() sets receptivite each time it accepts, so after Ok it holds the text that passed
    // the checks.
    const int result = ofd_run_ok_cancel(form, "TRANSITION CONDITION", ok, cancel,
                                         [&] { return accepte(chart, check, receptivite); });
    if (result == 1) transition.receptivite = receptivite;
    ofd_activate_parent(parent);
    return result;
}

bool OFD_trans_form::accepte(const tpen_fichier& chart, int check, std::string& receptivite) {
    const std::string e = evenement->value();
    const std::string b = booleen->value();
    // What a chart file cannot carry is refused whether or not receptivities
    // are checked: the chart could not be saved any more.
    for (const auto& champ : {std::make_pair("Event", e), std::make_pair("Bool", b)}) {
        const std::string fault = gt_quoted_text_fault(champ.second);
        if (!fault.empty()) {
            fl_show_Salert(gt_unwritable_field_message(champ.first, champ.second, fault));
            return false;
        }
    }
    const std::string r = receptivite_saisie(e, b);
    if (!b.empty()) std::cerr << "check=" << check << "\n";
    if (check != 0) {
        chart_expression_checker vocabulaire(chart);
        const verdict_receptivite v = verifie_receptivite(
            r, [&vocabulaire](const std::string& x) { return vocabulaire.valide(x) == 1; });
        // Split again to get each part's text for the message.
        const parties_receptivite p = decoupe_receptivite(r);
        if (v.evenement_rejete) report_incorrect(p.evenement);
        if (v.booleen_rejete) report_incorrect(p.booleen);
        // Both rejected parts are reported before the dialog stays open.
        if (!v.valide()) return false;
    }
    receptivite = r;
    return true;
}
