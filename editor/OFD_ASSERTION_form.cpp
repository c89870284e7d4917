/*
 * Runs a modal dialog that keeps a list of boolean assertions in a browser: the user types an
 * expression and adds it once it is checked, or deletes the selected line. The constructor copies
 * the starting assertions into both the browser and the stored list. activation then drives the
 * shared polling loop, and only OK refreshes the stored list from the browser; any other end
 * leaves it empty.
 */
#include "editor/OFD_ASSERTION_form.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <algorithm>

#include "editor/OFD_form_loop.h"
#include "editor/visugrafcet.h"
#include "support/Stringpp.h"
#include "gui/formspp.h"

OFD_ASSERTION_form::OFD_ASSERTION_form(Fl_Window* parent_window, const std::string& title,
                                       int nb, const std::vector<std::string>& table)
    : parent(parent_window) {
    form = ofd_begin_form(630, 360);
    titre = ofd_heading(30, 20, 260, 30, title, FL_TIMES);
    expression = new Fl_Input(40, 60, 280, 30, "= TRUE");
    expression->align(FL_ALIGN_RIGHT);
    expression->labelfont(FL_TIMES);
    expression->labelsize(12);
    ajouter = ofd_button(40, 150, 100, 40, "add assertion", FL_TIMES);
    supprimer = ofd_button(160, 150, 100, 40, "del assertion", FL_TIMES);
    ok = ofd_button(60, 280, 40, 40, "OK", FL_HELVETICA_BOLD);
    cancel = ofd_button(170, 280, 60, 40, "cancel", FL_HELVETICA_BOLD);
    liste = ofd_hold_browser(370, 20, 250, 330);
    form->end();

    liste->clear();
    // nb is clamped to [0, table size]: nb 5 with 3 assertions loads 3, and a negative nb loads
    // none.
    const int n = std::max(0, std::min(nb, static_cast<int>(table.size())));
    for (int i = 0; i < n; ++i) {
        assertions.push_back(table[i]);
        fl_add_browser_Sline(liste, table[i]);
    }
}

// Deleting the window also deletes the widgets it holds, so none of the widget pointers may be
// used afterwards.
OFD_ASSERTION_form::~OFD_ASSERTION_form() { delete form; }

void OFD_ASSERTION_form::add_assertion(const tpen_fichier& chart) {
    const std::string text = cancel_begin_end_spaces(expression->value());
    if (text.empty()) return;
    // Duplicates are sought among the browser's lines, not the stored list, so lines added or
    // removed in this session count.
    const std::vector<std::string> lines = ofd_browser_lines(liste);
    if (std::find(lines.begin(), lines.end(), text) != lines.end()) {
        fl_show_Salert("Assertion already defined!");
        return;
    }
    // The expression is validated against this chart's signals, and the input field is left as
    // typed on either outcome.
    if (!chart.expression_boolenne_valide(text)) {
        fl_show_Salert("\"" + text + "\"\n is not a CORRECT EXPRESSION "
                       "(missing operator or undefined variable in the I/O list)");
        return;
    }
    fl_add_browser_Sline(liste, text);
}

int OFD_ASSERTION_form::activation(visugrafcet& editeur) {
    // The editor is passed as the chart it derives from, so both overloads share one loop.
    return activation(static_cast<const tpen_fichier&>(editeur));
}

int OFD_ASSERTION_form::activation(const tpen_fichier& chart) {
    ofd_deactivate_parent(parent);
    // The handler returns -1 after add and delete to keep polling; only OK (1) and cancel (0) end
    // the loop.
    const int result = ofd_run_form(form, "", [this, &chart](Fl_Widget* w) {
        if (w == ok) return 1;
        if (w == cancel) return 0;
        if (w == ajouter) add_assertion(chart);
        if (w == supprimer) ofd_remove_selected(liste);
        return -1;
    });
    assertions.clear();
    if (result == 1) assertions = ofd_browser_lines(liste);
    ofd_activate_parent(parent);
    return result;
}
