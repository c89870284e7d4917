/*
 * Holds the helpers that the modal dialogs share: builders that give their windows, headings,
 * buttons and lists a common look, and a polling loop used in place of callbacks. Widgets that are
 * used get queued, and ofd_run_form drains that queue, passing each widget to the dialog's handler
 * until the handler returns a result. Callers deactivate the parent before running a dialog and
 * reactivate it afterwards.
 */
#include "editor/OFD_form_loop.h"

#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

#include "support/g_time.h"

Fl_Window* ofd_begin_form(int w, int h) {
    // Without this, a window built while another group is still begun and not ended would become
    // that group's child.
    Fl_Group::current(nullptr);
    Fl_Window* form = new Fl_Window(w, h);
    form->box(FL_NO_BOX);
    new Fl_Box(FL_UP_BOX, 0, 0, w, h, nullptr);
    return form;
}

int ofd_run_form(Fl_Window* form, const char* title,
                 const std::function<int(Fl_Widget*)>& handle) {
    fl_show_form(form, FL_PLACE_MOUSE, FL_TRANSIENT, title);
    int result = -1;
    while (result < 0) {
        // Fl::check handles pending events without blocking, and the 1 ms sleep after each pass
        // keeps the loop from spinning at full speed.
        Fl::check();
        Fl_Widget* used = Fl::readqueue();
        // A closed window is tested before the queued widget, so closing wins even when a widget
        // was used in the same pass.
        if (!form->shown())
            result = 0;
        else if (used)
            result = handle(used);
        kvq::usleep(1000);
    }
    form->hide();
    return result;
}

void ofd_deactivate_parent(Fl_Window* parent) {
    if (parent) parent->deactivate();
}

void ofd_activate_parent(Fl_Window* parent) {
    if (parent) parent->activate();
}

std::vector<std::string> ofd_browser_lines(const Fl_Browser* b) {
    std::vector<std::string> lines;
    // Browser lines are numbered from 1 to size().
    for (int i = 1; i <= b->size(); ++i) {
        const char* text = b->text(i);
        lines.push_back(text ? text : "");
    }
    return lines;
}

void ofd_remove_selected(Fl_Browser* b) {
    // value() is 0 when no line is selected, so nothing is removed then.
    const int selected = b->value();
    if (selected > 0) b->remove(selected);
}

Fl_Box* ofd_heading(int x, int y, int w, int h, const std::string& title, Fl_Font font) {
    Fl_Box* b = new Fl_Box(FL_NO_BOX, x, y, w, h, nullptr);
    b->copy_label((title + " monitor").c_str());
    b->labelfont(font);
    b->labelsize(12);
    b->align(FL_ALIGN_INSIDE);
    return b;
}

Fl_Button* ofd_button(int x, int y, int w, int h, const char* label, Fl_Font font) {
    Fl_Button* b = new Fl_Button(x, y, w, h, label);
    b->labelfont(font);
    b->labelsize(12);
    return b;
}

int ofd_run_ok_cancel(Fl_Window* form, const char* title, Fl_Widget* ok, Fl_Widget* cancel) {
    return ofd_run_form(form, title, [ok, cancel](Fl_Widget* w) {
        if (w == ok) return 1;
        if (w == cancel) return 0;
        return -1;
    });
}

Fl_Browser* ofd_hold_browser(int x, int y, int w, int h) {
    Fl_Browser* b = new Fl_Browser(x, y, w, h);
    b->type(FL_HOLD_BROWSER);
    b->labelsize(12);
    // format_char(0) turns off the browser's '@' formatting codes, so a line starting with '@'
    // shows as typed.
    b->format_char(0);
    return b;
}
