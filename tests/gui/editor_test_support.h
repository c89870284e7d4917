// What the GUI tests share, beside the helpers of every suite: a shown
// window holding an editor's sheet with pixel read-back, the scripted user
// in front of the modal boxes, and a script that drives a dialog from inside
// its own loop.
#ifndef KVQ_TESTS_GUI_EDITOR_TEST_SUPPORT_H
#define KVQ_TESTS_GUI_EDITOR_TEST_SUPPORT_H

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/OFL_feuille.h"
#include "editor/visugrafcet.h"
#include "gui/formspp.h"
#include "tests/test_support.h"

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

// The colour of one pixel of a shown window.
inline rgb window_pixel(Fl_Window* win, int x, int y) {
    win->make_current();
    unsigned char* p = fl_read_image(nullptr, x, y, 1, 1);
    rgb c{p[0], p[1], p[2]};
    delete[] p;
    return c;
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

    rgb pixel(int x, int y) { return window_pixel(win.get(), x, y); }

    // The sheet's pixels, row by row, three bytes (RGB) each.
    std::vector<unsigned char> image() {
        win->make_current();
        unsigned char* p = fl_read_image(nullptr, kSheetX, kSheetY, kSheetW, kSheetH);
        std::vector<unsigned char> v(p, p + 3 * kSheetW * kSheetH);
        delete[] p;
        return v;
    }

    // Number of pixels of the given colour in a rectangle.
    int count(int x, int y, int w, int h, Fl_Color c) { return count_where(x, y, w, h, c, true); }

    // Number of pixels in a rectangle that differ from the given colour.
    int count_other(int x, int y, int w, int h, Fl_Color c) {
        return count_where(x, y, w, h, c, false);
    }

    std::unique_ptr<Fl_Window> win;
    std::unique_ptr<visugrafcet> editor;

private:
    // Number of pixels in a rectangle whose colour is (or is not) c.
    int count_where(int x, int y, int w, int h, Fl_Color c, bool same) {
        win->make_current();
        unsigned char* p = fl_read_image(nullptr, x, y, w, h);
        const rgb colour = colour_of(c);
        int n = 0;
        for (int i = 0; i < w * h; ++i)
            if ((rgb{p[3 * i], p[3 * i + 1], p[3 * i + 2]} == colour) == same) ++n;
        delete[] p;
        return n;
    }
};

// A click on the sheet, as the sheet hands it over: the pointer comes, the
// button goes down and up.
inline void click(visugrafcet& e, int x, int y) {
    e.motion(x, y);
    e.push(x, y);
    e.release(x, y);
}

// A press at (x, y), a drag through every point, the release at the last.
inline void drag_through(visugrafcet& e, int x, int y, const std::vector<std::pair<int, int>>& path) {
    e.motion(x, y);
    e.push(x, y);
    for (const auto& p : path) e.drag(p.first, p.second);
    e.release(path.back().first, path.back().second);
}

// The first widget of type T in g, or in the groups within it (depth first),
// whose label is `label`; any label when `label` is null.
template <class T = Fl_Widget>
T* find_widget(Fl_Group* g, const char* label = nullptr) {
    for (int i = 0; i < g->children(); ++i) {
        Fl_Widget* w = g->child(i);
        T* t = dynamic_cast<T*>(w);
        if (t && (!label || (w->label() && std::string(w->label()) == label))) return t;
        if (Fl_Group* sub = w->as_group())
            if (T* found = find_widget<T>(sub, label)) return found;
    }
    return nullptr;
}

// The user in front of the modal boxes, installed for its lifetime. Every
// box is recorded as it would have been shown: "message:TEXT", "alert:TEXT",
// "input:PROMPT|INITIAL", "message3:LINE1|LINE2|LINE3",
// "chooser:TITLE|PATTERN|INITIAL" and "choice:TEXT|B0|B1|B2". Inputs, file
// choosers and choices take their answers from a queue; "!cancel", or an
// empty queue, cancels an input or a chooser; a choice takes the button
// whose label is the answer, and b0 (as Escape does) for any other answer
// or an empty queue.
class scripted_user : public modal_answerer {
public:
    std::vector<std::string> shown;
    std::vector<std::string> answers;

    scripted_user() { set_modal_answerer(this); }
    ~scripted_user() override { set_modal_answerer(nullptr); }
    scripted_user(const scripted_user&) = delete;
    scripted_user& operator=(const scripted_user&) = delete;

    // The texts of the boxes of one kind ("message", "alert", "message3",
    // ...), in the order shown, without their "KIND:".
    std::vector<std::string> shown_as(const std::string& kind) const {
        std::vector<std::string> texts;
        for (const std::string& s : shown)
            if (s.compare(0, kind.size() + 1, kind + ":") == 0) texts.push_back(s.substr(kind.size() + 1));
        return texts;
    }

    void message(const std::string& t) override { shown.push_back("message:" + t); }
    void alert(const std::string& t) override { shown.push_back("alert:" + t); }
    std::string input(const std::string& p, const std::string& i, bool& cancelled) override {
        shown.push_back("input:" + p + "|" + i);
        return next(cancelled);
    }
    void three_line_message(const std::string& a, const std::string& b,
                            const std::string& c) override {
        shown.push_back("message3:" + a + "|" + b + "|" + c);
    }
    std::string file_chooser(const std::string& t, const std::string& p, const std::string& i,
                             bool& cancelled) override {
        shown.push_back("chooser:" + t + "|" + p + "|" + i);
        return next(cancelled);
    }
    int choice(const std::string& t, const std::string& b0, const std::string& b1,
               const std::string& b2) override {
        shown.push_back("choice:" + t + "|" + b0 + "|" + b1 + "|" + b2);
        bool cancelled = false;
        const std::string a = next(cancelled);
        return a == b1 ? 1 : a == b2 ? 2 : 0;
    }

private:
    std::string next(bool& cancelled) {
        if (answers.empty()) {
            cancelled = true;
            return "";
        }
        std::string a = answers.front();
        answers.erase(answers.begin());
        cancelled = a == "!cancel";
        return cancelled ? "" : a;
    }
};

// Drives a modal dialog from inside its own polling loop: each step runs in
// a toolkit timeout, one after the other, so that widgets queued by one step
// are taken by the dialog before the next step runs. A loaded machine can
// fire two late timeouts in one pass of the toolkit's event handling, before
// the dialog has taken the first step's widget; so a step runs only in a
// later pass than the step before it (passes are counted by a check
// callback, which the toolkit calls once per pass). A watchdog hides the
// dialog if the script leaves it open, so a broken test fails instead of
// hanging.
class dialog_script {
public:
    explicit dialog_script(std::vector<std::function<void()>> s) : steps(std::move(s)) {
        Fl::add_check(&dialog_script::count_pass, this);
        Fl::add_timeout(0.05, &dialog_script::tick, this);
    }
    ~dialog_script() {
        Fl::remove_timeout(&dialog_script::tick, this);
        Fl::remove_timeout(&dialog_script::watchdog, this);
        Fl::remove_check(&dialog_script::count_pass, this);
    }
    dialog_script(const dialog_script&) = delete;
    dialog_script& operator=(const dialog_script&) = delete;

    // The window the watchdog closes when the script is over.
    Fl_Window* guarded = nullptr;
    bool finished() const { return next == steps.size(); }

private:
    static void count_pass(void* p) { ++static_cast<dialog_script*>(p)->passes; }
    static void tick(void* p) {
        auto* s = static_cast<dialog_script*>(p);
        if (s->next > 0 && s->passes == s->pass_of_last_step) {
            Fl::repeat_timeout(0.03, &dialog_script::tick, p);  // not taken yet
        } else if (s->next < s->steps.size()) {
            s->pass_of_last_step = s->passes;
            s->steps[s->next++]();
            Fl::repeat_timeout(0.03, &dialog_script::tick, p);
        } else {
            Fl::add_timeout(3.0, &dialog_script::watchdog, p);
        }
    }
    static void watchdog(void* p) {
        auto* s = static_cast<dialog_script*>(p);
        if (s->guarded && s->guarded->shown()) s->guarded->hide();
    }

    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    unsigned long passes = 0;
    unsigned long pass_of_last_step = 0;
};

}  // namespace kvq_test

#endif
