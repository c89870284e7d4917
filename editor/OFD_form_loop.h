// The small polling loop shared by the modal dialogs: show the dialog over
// its (deactivated) parent and take used widgets from the toolkit's read
// queue until one of them ends the dialog.
#ifndef KVQ_EDITOR_OFD_FORM_LOOP_H
#define KVQ_EDITOR_OFD_FORM_LOOP_H

#include <FL/Enumerations.H>

#include <functional>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Browser;
class Fl_Button;
class Fl_Widget;
class Fl_Window;

// Builds a dialog window with no box of its own, covered by an up box of its
// full size; the window is left open for its widgets (end() it afterwards).
// The window never nests in a group that happens to be current.
Fl_Window* ofd_begin_form(int w, int h);

// Shows `form` at the mouse as a transient window titled `title` (a text that
// outlives the dialog), then polls: pending events are processed, the next
// queued widget goes to `handle`, which returns -1 to go on or the dialog's
// result. A form that is no longer shown (closed by the window manager)
// gives 0, as "Cancel" does. The form is hidden before returning.
int ofd_run_form(Fl_Window* form, const char* title,
                 const std::function<int(Fl_Widget*)>& handle);

// Runs `form` as ofd_run_form does until `ok` (result 1) or `cancel`
// (result 0) is used.
int ofd_run_ok_cancel(Fl_Window* form, const char* title, Fl_Widget* ok, Fl_Widget* cancel);

// The declaration dialogs' list: a hold browser (a clicked line stays
// selected) showing its lines as typed, without formatting codes.
Fl_Browser* ofd_hold_browser(int x, int y, int w, int h);

// The browser's lines in order; a line without text reads as empty.
std::vector<std::string> ofd_browser_lines(const Fl_Browser* b);

// Removes the browser's selected line; with no line selected nothing happens.
void ofd_remove_selected(Fl_Browser* b);

// The declaration dialogs' heading: the title followed by " monitor", in
// `font` at size 12, inside a box that draws nothing.
Fl_Box* ofd_heading(int x, int y, int w, int h, const std::string& title, Fl_Font font);

// A push button with its label in `font`, size 12, as the dialogs use them.
Fl_Button* ofd_button(int x, int y, int w, int h, const char* label, Fl_Font font);

// Deactivates / reactivates the parent window; a null parent is ignored.
void ofd_deactivate_parent(Fl_Window* parent);
void ofd_activate_parent(Fl_Window* parent);

#endif
