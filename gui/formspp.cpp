/*
 * Routes every modal box through one switch: when a modal_answerer is installed, each wrapper
 * hands it the call and returns, and otherwise it calls the toolkit. The user's text goes to the
 * toolkit as the argument of a "%s" format, so percent signs show as typed. Texts converted with
 * Stoa are freed with delete[] once the box closes. OFL_vision_sheet keeps the sheet's rectangle
 * as edges set by define or resize. Each of its drawing primitives first builds a sheet_clip,
 * which pushes the toolkit's clip before drawing and pops it when the primitive returns.
 */
#include "gui/formspp.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/forms.H>

#include "gui/file_chooser.h"
#include "support/Stringpp.h"

#include <cstring>

namespace {
// Null until set_modal_answerer installs one; every wrapper reads it on each call, so a test can
// swap answerers between two boxes.
modal_answerer* current_answerer = nullptr;
}

void set_modal_answerer(modal_answerer* answerer) { current_answerer = answerer; }

void fl_show_Smessages(const std::string& text) {
    if (current_answerer) return current_answerer->message(text);
    char* t = Stoa(text);
    fl_message("%s", t);
    delete[] t;
}

void fl_show_Salert(const std::string& text) {
    if (current_answerer) return current_answerer->alert(text);
    char* t = Stoa(text);
    fl_alert("%s", t);
    delete[] t;
}

std::string fl_show_Sinput(const std::string& prompt, const std::string& initial) {
    if (current_answerer) {
        bool cancelled = false;
        std::string answer = current_answerer->input(prompt, initial, cancelled);
        return cancelled ? std::string() : answer;
    }
    char* p = Stoa(prompt);
    char* i = Stoa(initial);
    // fl_input takes the format, then the default text, then the format's arguments: the prompt
    // fills the "%s" and `initial` starts in the field. A cancelled box returns null, which
    // becomes an empty string here, the same as the answerer path gives.
    const char* answer = fl_input("%s", i, p);
    std::string result = answer ? answer : "";
    delete[] p;
    delete[] i;
    return result;
}

void fl_show_Smessage3(const std::string& l1, const std::string& l2, const std::string& l3) {
    if (current_answerer) return current_answerer->three_line_message(l1, l2, l3);
    fl_show_message(l1.c_str(), l2.c_str(), l3.c_str());
}

std::string fl_show_Sfile_chooser(const std::string& title, const std::string& pattern,
                                  const std::string& initial, bool& cancelled) {
    // Cleared first, so an answerer or chooser that only sets it on cancel still leaves the right
    // value.
    cancelled = false;
    if (current_answerer) return current_answerer->file_chooser(title, pattern, initial, cancelled);
    return choisir_fichier(title, pattern, initial, cancelled);
}

int fl_show_Schoice(const std::string& text, const std::string& b0, const std::string& b1,
                    const std::string& b2) {
    if (current_answerer) return current_answerer->choice(text, b0, b1, b2);
    // An empty label leaves its button out.
    const auto bouton = [](const std::string& b) { return b.empty() ? nullptr : b.c_str(); };
    // The text is the "%s" argument after the three labels; the value returned is the pressed
    // button's position, 0 to 2.
    return fl_choice("%s", bouton(b0), bouton(b1), bouton(b2), text.c_str());
}

void fl_set_Sinput(Fl_Widget* input, const std::string& text) {
    static_cast<Fl_Input_*>(input)->value(text.c_str());
}

void fl_add_browser_Sline(Fl_Widget* browser, const std::string& text) {
    char* t = Stoa(text);
    static_cast<Fl_Browser*>(browser)->add(t);
    delete[] t;
}

std::string about_text() {
    return "kvq: a GRAFCET chart editor (IEC 60848 sequential function charts)\n\n"
           "Written by the kvq developers; built with the Fast Light Toolkit.";
}

void fl_show_ms() { fl_show_Smessages(about_text()); }

void fl_set_modal_state(Fl_Window* window, bool modal) {
    if (modal)
        window->set_modal();
    else
        window->clear_modal_states();
    // A modal window of one pixel, shown and hidden at once, makes the toolkit
    // look again; it is override-redirect, so no window manager frames it.
    Fl_Window relais(0, 0, 1, 1);
    relais.end();
    relais.set_override();
    relais.set_modal();
    relais.show();
    relais.hide();
}

// Stores exclusive right and bottom edges: define(10, 20, 100, 50) gives xmin 10, ymin 20, xmax
// 110, ymax 70.
void OFL_vision_sheet::define(int x, int y, int w, int h) {
    xmin = x;
    ymin = y;
    xmax = x + w;
    ymax = y + h;
}

void OFL_vision_sheet::resize(int x, int y, int w, int h) { define(x, y, w, h); }

// Pushes the sheet's clip for the lifetime of one primitive.
class sheet_clip {
public:
    // When the sheet is empty (usable false), no clip is pushed, the destructor pops none, and the
    // primitive draws unclipped.
    sheet_clip(bool usable, int x, int y, int w, int h) : active(usable) {
        if (active) fl_push_clip(x, y, w, h);
    }
    ~sheet_clip() {
        if (active) fl_pop_clip();
    }
    sheet_clip(const sheet_clip&) = delete;
    sheet_clip& operator=(const sheet_clip&) = delete;

private:
    bool active;
};

// Declares a named guard in the caller's scope, so the clip lasts until the primitive's function
// returns; its width and height are rebuilt from the edges as xmax - xmin and ymax - ymin.
#define KVQ_SHEET_CLIP sheet_clip clip(usable(), xmin, ymin, xmax - xmin, ymax - ymin)

void OFL_vision_sheet::ofl_line(int x0, int y0, int x1, int y1, int colour) {
    KVQ_SHEET_CLIP;
    fl_color(static_cast<Fl_Color>(colour));
    fl_line(x0, y0, x1, y1);
}

void OFL_vision_sheet::ofl_rect(int x, int y, int w, int h, int colour) {
    KVQ_SHEET_CLIP;
    fl_color(static_cast<Fl_Color>(colour));
    fl_rect(x, y, w, h);
}

void OFL_vision_sheet::ofl_rectf(int x, int y, int w, int h, int colour) {
    KVQ_SHEET_CLIP;
    fl_color(static_cast<Fl_Color>(colour));
    fl_rectf(x, y, w, h);
}

void OFL_vision_sheet::ofl_disc(int x, int y, int w, int h, int colour) {
    KVQ_SHEET_CLIP;
    fl_color(static_cast<Fl_Color>(colour));
    fl_pie(x, y, w, h, 0.0, 360.0);
}

void OFL_vision_sheet::ofl_rectbound(int x, int y, int w, int h, int colour) {
    KVQ_SHEET_CLIP;
    fl_color(static_cast<Fl_Color>(colour));
    // Fill first, then the black outline on the same box, so the border is drawn over the fill.
    fl_rectf(x, y, w, h);
    fl_color(FL_BLACK);
    fl_rect(x, y, w, h);
}

// One text on the sheet shows at most a few hundred characters, but a chart
// file may hold a text of megabytes, more than one X request can carry: only
// the part that can reach the sheet is handed to the toolkit.
static const std::size_t max_drawn_chars = 2048;

static std::string visible_part(Fl_Align align, const char* text, std::size_t n) {
    // Called only when n exceeds max_drawn_chars. Left-aligned text keeps its first 2048
    // characters and right-aligned text its last 2048; any other alignment keeps the middle ones.
    // For n = 5000, the centred part starts at (5000 - 2048) / 2 = 1476.
    if (align & FL_ALIGN_LEFT) return std::string(text, max_drawn_chars);
    if (align & FL_ALIGN_RIGHT) return std::string(text + n - max_drawn_chars, max_drawn_chars);
    return std::string(text + (n - max_drawn_chars) / 2, max_drawn_chars);
}

void OFL_vision_sheet::ofl_drw_text(Fl_Align align, int x, int y, int w, int h, int colour,
                                    int size, int font, const char* text) {
    KVQ_SHEET_CLIP;
    fl_font(static_cast<Fl_Font>(font), static_cast<Fl_Fontsize>(size));
    fl_color(static_cast<Fl_Color>(colour));
    const std::size_t n = std::strlen(text);
    if (n <= max_drawn_chars) {
        fl_draw(text, x, y, w, h, align, nullptr, 1);
        return;
    }
    fl_draw(visible_part(align, text, n).c_str(), x, y, w, h, align, nullptr, 1);
}

void OFL_vision_sheet::ofl_drw_String(Fl_Align align, int x, int y, int w, int h, int colour,
                                      int font, int size, const std::string& text) {
    char* t = Stoa(text);
    // ofl_drw_String takes font before size, while ofl_drw_text takes size before font; the
    // arguments are put back in order here.
    ofl_drw_text(align, x, y, w, h, colour, size, font, t);
    delete[] t;
}
