// Shared helpers of the editor's GUI tests: a shown window holding an editor's
// sheet, pixel read-back, and a scripted stand-in for the modal boxes.
#ifndef KVQ_TESTS_GUI_EDITOR_TEST_SUPPORT_H
#define KVQ_TESTS_GUI_EDITOR_TEST_SUPPORT_H

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <memory>
#include <string>
#include <vector>

#include "editor/OFL_feuille.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"

namespace kvq_test {

// The main window's sheet geometry.
constexpr int kSheetX = 10, kSheetY = 60, kSheetW = 830, kSheetH = 570;

struct rgb {
    int r = -1, g = -1, b = -1;
    bool operator==(const rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const rgb& o) const { return !(*this == o); }
};

inline rgb colour_of(Fl_Color c) {
    unsigned char r, g, b;
    Fl::get_color(c, r, g, b);
    return rgb{r, g, b};
}

inline std::ostream& operator<<(std::ostream& os, const rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A single-buffered window, shown and mapped, with an editor attached to it.
class shown_editor {
public:
    explicit shown_editor(std::unique_ptr<visugrafcet> ed = nullptr)
        : win(new Fl_Window(900, 700, "editor test")),
          editor(ed ? std::move(ed) : std::make_unique<visugrafcet>()) {
        win->end();
        editor->fl_add_visugrafcet(win.get(), kSheetX, kSheetY, kSheetW, kSheetH, 30);
        win->show();
        for (int i = 0; i < 200 && !win->visible(); ++i) Fl::wait(0.01);
        settle();
    }
    ~shown_editor() {
        editor.reset();  // the editor removes its sheet from the window first
        win->hide();
        Fl::check();
    }

    // Lets the toolkit finish pending exposures so that they do not paint over
    // what a test draws afterwards.
    void settle() {
        for (int i = 0; i < 10; ++i) {
            Fl::check();
            Fl::flush();
        }
    }

    void redraw() {
        settle();
        editor->xforms_draw();
    }

    rgb pixel(int x, int y) {
        win->make_current();
        unsigned char* p = fl_read_image(nullptr, x, y, 1, 1);
        rgb c{p[0], p[1], p[2]};
        delete[] p;
        return c;
    }

    // Number of pixels of the given colour in a rectangle.
    int count(int x, int y, int w, int h, Fl_Color c) {
        win->make_current();
        unsigned char* p = fl_read_image(nullptr, x, y, w, h);
        const rgb want = colour_of(c);
        int n = 0;
        for (int i = 0; i < w * h; ++i)
            if (rgb{p[3 * i], p[3 * i + 1], p[3 * i + 2]} == want) ++n;
        delete[] p;
        return n;
    }

    // Number of pixels in a rectangle that differ from the given colour.
    int count_other(int x, int y, int w, int h, Fl_Color c) {
        win->make_current();
        unsigned char* p = fl_read_image(nullptr, x, y, w, h);
        const rgb ground = colour_of(c);
        int n = 0;
        for (int i = 0; i < w * h; ++i)
            if (rgb{p[3 * i], p[3 * i + 1], p[3 * i + 2]} != ground) ++n;
        delete[] p;
        return n;
    }

    std::unique_ptr<Fl_Window> win;
    std::unique_ptr<visugrafcet> editor;
};

// Records every modal box instead of showing it.
class recording_answerer : public modal_answerer {
public:
    std::vector<std::string> shown;
    void message(const std::string& t) override { shown.push_back("message:" + t); }
    void alert(const std::string& t) override { shown.push_back("alert:" + t); }
    std::string input(const std::string& p, const std::string&, bool& cancelled) override {
        shown.push_back("input:" + p);
        cancelled = true;
        return std::string();
    }
    void three_line_message(const std::string& a, const std::string& b,
                            const std::string& c) override {
        shown.push_back(a + "|" + b + "|" + c);
    }
    std::string file_chooser(const std::string& t, const std::string&, const std::string&,
                             bool& cancelled) override {
        shown.push_back("chooser:" + t);
        cancelled = true;
        return std::string();
    }
};

// Installs a recording answerer for the lifetime of the object.
class scripted_boxes {
public:
    scripted_boxes() { set_modal_answerer(&answers); }
    ~scripted_boxes() { set_modal_answerer(nullptr); }
    recording_answerer answers;
};

}  // namespace kvq_test

#endif
