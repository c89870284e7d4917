/*
 * Runs a modal dialog that edits a table of input or output signals, each shown in the browser as
 * one text line. The constructor fills the browser from the given table, and add_signal validates
 * a typed name and appends its line. activation polls the dialog through the shared loop and, on
 * OK only, rebuilds the table by parsing every browser line with io_line_signal. The browser's
 * text is the only state the edits change, so the line format written here and the parser must
 * stay in step.
 */
#include "editor/OFD_IO_form.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <algorithm>

#include "editor/OFD_form_loop.h"
#include "gtfile/gt_text_rules.h"
#include "support/Stringpp.h"
#include "gui/formspp.h"

gt_declaration_variables io_line_signal(const std::string& line) {
    // Any line not starting with "even" is read as bool; 6 and 5 are the lengths of "event " and
    // "bool ", the prefixes that add_signal writes.
    if (my_before(line, 4) == "even") return gt_declaration_variables("event", my_after(line, 6));
    return gt_declaration_variables("bool", my_after(line, 5));
}

OFD_IO_form::OFD_IO_form(Fl_Window* parent_window, const std::string& title, int nb,
                         const std::vector<gt_declaration_variables>& table)
    : parent(parent_window) {
    form = ofd_begin_form(590, 360);
    titre = ofd_heading(30, 20, 260, 30, title, FL_HELVETICA_BOLD);
    evenement = new Fl_Button(20, 60, 50, 30, "Event");
    evenement->type(FL_TOGGLE_BUTTON);
    evenement->labelfont(FL_TIMES);
    evenement->labelsize(12);
    nom = new Fl_Input(80, 60, 200, 30);
    nom->labelsize(12);
    ajouter = ofd_button(40, 150, 80, 40, "add signal", FL_TIMES);
    supprimer = ofd_button(160, 150, 80, 40, "del signal", FL_TIMES);
    ok = ofd_button(60, 280, 40, 40, "OK", FL_HELVETICA_BOLD);
    cancel = ofd_button(170, 280, 60, 40, "cancel", FL_HELVETICA_BOLD);
    liste = ofd_hold_browser(350, 20, 230, 330);
    form->end();

    liste->clear();
    // nb is clamped to [0, table size], so a count larger than the table loads only what exists.
    const int n = std::max(0, std::min(nb, static_cast<int>(table.size())));
    for (int i = 0; i < n; ++i) {
        signaux.push_back(table[i]);
        // Built as type, space and name, the form that io_line_signal reads back when OK is
        // pressed.
        fl_add_browser_Sline(liste, table[i].typev() + " " + table[i].nom());
    }
}

OFD_IO_form::~OFD_IO_form() { delete form; }

void OFD_IO_form::add_signal() {
    const std::string name = cancel_begin_end_spaces(nom->value());
    if (name.empty()) return;
    // A space would split the name inside its "kind name" line; the chart's verification also
    // flags such names, and refusing them here keeps them out of the table.
    if (name.find(' ') != std::string::npos) {
        fl_show_Salert("Space char forbiden in I/O signal!");
        return;
    }
    // A name the chart file could not carry would make the chart unsavable.
    if (!gt_quoted_text_writable(name)) {
        fl_show_Salert("Signal name not allowed: a chart file cannot hold one of its characters!");
        return;
    }
    const std::string line = (evenement->value() ? "event " : "bool ") + name;
    // Names alone are compared, so a name already declared with the other kind is refused too: an
    // "event x" line blocks adding "bool x".
    for (const std::string& l : ofd_browser_lines(liste)) {
        if (io_line_signal(l).nom() == name) {
            fl_show_Salert("signal already defined!");
            return;
        }
    }
    // The input and the Event toggle are reset only after a successful add, so a refused name
    // stays in the field for correction.
    fl_add_browser_Sline(liste, line);
    fl_set_Sinput(nom, "");
    evenement->value(0);
}

int OFD_IO_form::activation() {
    ofd_deactivate_parent(parent);
    const int result = ofd_run_form(form, "", [this](Fl_Widget* w) {
        if (w == ok) return 1;
        if (w == cancel) return 0;
        if (w == ajouter) add_signal();
        if (w == supprimer) ofd_remove_selected(liste);
        return -1;
    });
    signaux.clear();
    if (result == 1)
        for (const std::string& l : ofd_browser_lines(liste)) signaux.push_back(io_line_signal(l));
    ofd_activate_parent(parent);
    return result;
}
