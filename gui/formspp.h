// Wrappers around the toolkit's modal boxes and widgets that take strings,
// and the drawing object that clips every primitive to the drawing sheet.
//
// Every modal box of the program goes through the functions below. By
// default they call the toolkit; a test installs a modal_answerer to script
// the answers and record what was shown.
#ifndef KVQ_GUI_FORMSPP_H
#define KVQ_GUI_FORMSPP_H

#include <FL/Enumerations.H>

#include <string>

class Fl_Widget;
class Fl_Window;

// Stand-in for the user in front of the modal boxes.
class modal_answerer {
public:
    virtual ~modal_answerer() = default;
    virtual void message(const std::string& text) = 0;
    virtual void alert(const std::string& text) = 0;
    // The text entered; `cancelled` set when the box was cancelled.
    virtual std::string input(const std::string& prompt, const std::string& initial,
                              bool& cancelled) = 0;
    virtual void three_line_message(const std::string& l1, const std::string& l2,
                                    const std::string& l3) = 0;
    // The chosen path; `cancelled` set when the chooser was cancelled.
    virtual std::string file_chooser(const std::string& title, const std::string& pattern,
                                     const std::string& initial, bool& cancelled) = 0;
    // The button pressed in a box with three: 0 for b0 (also when the box
    // is closed or Escape is pressed), 1 for b1, 2 for b2.
    virtual int choice(const std::string& text, const std::string& b0, const std::string& b1,
                       const std::string& b2) = 0;
};

// Installs the answerer used by every modal box; nullptr restores the toolkit.
void set_modal_answerer(modal_answerer* answerer);

// Message box (fl_message) showing text literally.
void fl_show_Smessages(const std::string& text);
// Alert box (fl_alert) showing text literally.
void fl_show_Salert(const std::string& text);
// Input box (fl_input); the text entered, empty when cancelled.
std::string fl_show_Sinput(const std::string& prompt, const std::string& initial);
// The forms layer's three-line message (fl_show_message).
void fl_show_Smessage3(const std::string& l1, const std::string& l2, const std::string& l3);
// The toolkit's file chooser, opened on the folder of `initial` with its
// name proposed (gui/file_chooser.h); sets `cancelled` when no file was chosen.
std::string fl_show_Sfile_chooser(const std::string& title, const std::string& pattern,
                                  const std::string& initial, bool& cancelled);
// A box showing text literally with three buttons, b0 on the right (fl_choice;
// an empty label leaves its button out);
// the button pressed: 0 for b0, also when the box is closed or Escape is
// pressed, 1 for b1 (the one Return presses), 2 for b2.
int fl_show_Schoice(const std::string& text, const std::string& b0, const std::string& b1,
                    const std::string& b2);
// Sets an input widget's value to a copy of text.
void fl_set_Sinput(Fl_Widget* input, const std::string& text);
// Appends text as the browser's new last line.
void fl_add_browser_Sline(Fl_Widget* browser, const std::string& text);
// The About box.
void fl_show_ms();
// The About box's text.
std::string about_text();

// Makes a shown window modal, or no longer modal, at once: the toolkit sends
// clicks only to the modal window shown last, and looks for that window again
// only when a modal window is hidden.
void fl_set_modal_state(Fl_Window* window, bool modal);

// Drawing clipped to the sheet's rectangle (window coordinates).
class OFL_vision_sheet {
public:
    int xmin = 0;
    int ymin = 0;
    int xmax = 0;
    int ymax = 0;

    OFL_vision_sheet() = default;
    void define(int x, int y, int w, int h);
    void resize(int x, int y, int w, int h);

    void ofl_line(int x0, int y0, int x1, int y1, int colour);
    void ofl_rect(int x, int y, int w, int h, int colour);
    void ofl_rectf(int x, int y, int w, int h, int colour);
    void ofl_rectbound(int x, int y, int w, int h, int colour);
    // A filled disc (an ellipse) inside the box.
    void ofl_disc(int x, int y, int w, int h, int colour);
    void ofl_drw_text(Fl_Align align, int x, int y, int w, int h, int colour, int size,
                      int font, const char* text);
    void ofl_drw_String(Fl_Align align, int x, int y, int w, int h, int colour, int font,
                        int size, const std::string& text);

private:
    bool usable() const { return xmin < xmax && ymin < ymax; }
};

#endif
