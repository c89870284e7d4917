/*
 * Checks the sheet's clipped drawing primitives, the modal-box wrappers and the real toolkit
 * boxes. Drawing tests paint into a 100 x 100 offscreen image through `canvas` and compare pixels
 * read back against exact colours. The wrapper tests install a `scripted_user`, so every box is
 * recorded and answered from its queue instead of being shown. The real-box tests arm a
 * `box_script` timeout before the blocking call; it waits inside the toolkit's modal loop until a
 * modal window is up, then inspects, answers and hides it so the call returns.
 */
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <functional>
#include <string>
#include <vector>

#include "gui/formspp.h"
#include "tests/gui/editor_test_support.h"

namespace {

// ---------------------------------------------------------------- pixels

struct rgb {
    // Channels as read back, 0 to 255; equality needs all three to match exactly, so any
    // anti-aliased or blended pixel counts as a different colour.
    int r, g, b;
    bool operator==(const rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& os, const rgb& c) {
    return os << '(' << c.r << ',' << c.g << ',' << c.b << ')';
}

const rgb white{255, 255, 255};
const rgb black{0, 0, 0};
const rgb red{255, 0, 0};
const rgb blue{0, 0, 255};

// Draws into a 100 x 100 offscreen image on a white ground and reads it back.
class canvas {
public:
    static constexpr int size = 100;

    explicit canvas(const std::function<void()>& paint) {
        // The host window is created and shown on the first canvas and reused by every later one;
        // the offscreen is created while it is the current window.
        static Fl_Window* host = nullptr;
        if (!host) {
            host = new Fl_Window(size, size);
            host->show();
            Fl::flush();
        }
        host->make_current();
        // Reading back has to happen between begin and end of the offscreen: after
        // `fl_end_offscreen` the reads would come from the host window instead of the image just
        // painted.
        Fl_Offscreen off = fl_create_offscreen(size, size);
        fl_begin_offscreen(off);
        fl_color(FL_WHITE);
        fl_rectf(0, 0, size, size);
        paint();
        // Three bytes per pixel, 30000 for 100 x 100; the buffer is filled in place by
        // `fl_read_image`.
        pixels.assign(size * size * 3, 0);
        fl_read_image(pixels.data(), 0, 0, size, size);
        fl_end_offscreen();
        fl_delete_offscreen(off);
    }

    rgb at(int x, int y) const {
        // Row-major RGB: pixel (40, 40) starts at byte (40 * 100 + 40) * 3 = 12120.
        const unsigned char* p = &pixels[static_cast<size_t>((y * size + x) * 3)];
        return rgb{p[0], p[1], p[2]};
    }

    // Pixels of colour c outside the rectangle [x0, x1) x [y0, y1).
    int count_outside(const rgb& c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if ((x < x0 || x >= x1 || y < y0 || y >= y1) && at(x, y) == c) ++n;
        return n;
    }
    int count_inside(const rgb& c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y) == c) ++n;
        return n;
    }

private:
    std::vector<unsigned char> pixels;
};

TEST(VisionSheet, DefineAndResizeSetTheRectangle) {
    OFL_vision_sheet v;
    EXPECT_EQ(v.xmin + v.ymin + v.xmax + v.ymax, 0);
    // `define` takes a position and a size and keeps the far edges: 10 + 830 = 840 and 60 + 570 =
    // 630; `resize` does the same, 1 + 3 = 4 and 2 + 4 = 6.
    v.define(10, 60, 830, 570);
    EXPECT_EQ(v.xmin, 10);
    EXPECT_EQ(v.ymin, 60);
    EXPECT_EQ(v.xmax, 840);
    EXPECT_EQ(v.ymax, 630);
    v.resize(1, 2, 3, 4);
    EXPECT_EQ(v.xmax, 4);
    EXPECT_EQ(v.ymax, 6);
}

TEST(VisionSheet, LineIsClippedToTheSheet) {
    canvas c([] {
        OFL_vision_sheet v;
        v.define(20, 30, 40, 30);  // 20..60 across, 30..60 down
        v.ofl_line(0, 0, 99, 99, FL_BLACK);
    });
    EXPECT_EQ(c.at(40, 40), black);
    EXPECT_EQ(c.at(10, 10), white);
    EXPECT_EQ(c.at(80, 80), white);
    // The diagonal crosses the rectangle, so it leaves ink inside and none outside.
    EXPECT_EQ(c.count_outside(black, 20, 30, 60, 60), 0);
    EXPECT_GT(c.count_inside(black, 20, 30, 60, 60), 20);
}

TEST(VisionSheet, EmptyRectangleDrawsUnclipped) {
    canvas c([] {
        OFL_vision_sheet v;
        // A sheet never defined keeps its all-zero rectangle, and then the line is drawn across
        // the whole canvas.
        v.ofl_line(0, 0, 99, 99, FL_BLACK);
    });
    EXPECT_EQ(c.at(5, 5), black);
    EXPECT_EQ(c.at(90, 90), black);
}

TEST(VisionSheet, RectangleShapes) {
    struct Case {
        const char* name;
        std::function<void(OFL_vision_sheet&)> draw;
        rgb inside, border;
    };
    const std::vector<Case> cases = {
        {"rectbound white", [](OFL_vision_sheet& v) { v.ofl_rectbound(20, 20, 40, 40, FL_WHITE); },
         white, black},
        {"rectbound red", [](OFL_vision_sheet& v) { v.ofl_rectbound(20, 20, 40, 40, FL_RED); }, red,
         black},
        {"rectf", [](OFL_vision_sheet& v) { v.ofl_rectf(20, 20, 40, 40, FL_BLUE); }, blue, blue},
        {"rect", [](OFL_vision_sheet& v) { v.ofl_rect(20, 20, 40, 40, FL_RED); }, white, red},
    };
    for (const Case& k : cases) {
        canvas c([&] {
            fl_color(FL_GREEN);
            fl_rectf(0, 0, 100, 100);
            OFL_vision_sheet v;
            v.define(0, 0, 100, 100);
            k.draw(v);
        });
        // `ofl_rect` draws only the border, so its inside keeps the green ground; it is the one
        // case with a white inside and a red border.
        const rgb in = k.inside == white && k.border == red ? rgb{0, 255, 0} : k.inside;
        EXPECT_EQ(c.at(40, 40), in) << k.name;
        EXPECT_EQ(c.at(20, 40), k.border) << k.name;
        // The far border sits at 20 + 40 - 1 = 59.
        EXPECT_EQ(c.at(59, 40), k.border) << k.name;
        EXPECT_EQ(c.at(40, 20), k.border) << k.name;
        EXPECT_EQ(c.at(40, 59), k.border) << k.name;
        EXPECT_EQ(c.at(70, 70), (rgb{0, 255, 0})) << k.name;
    }
}

TEST(VisionSheet, PrimitivesLeaveTheClipStackAsFound) {
    canvas c([] {
        fl_push_clip(0, 0, 40, 40);
        OFL_vision_sheet v;
        v.define(10, 10, 80, 80);
        v.ofl_rectf(0, 0, 100, 100, FL_RED);
        v.ofl_line(0, 99, 99, 0, FL_RED);
        v.ofl_rectbound(0, 0, 100, 100, FL_RED);
        v.ofl_drw_String(FL_ALIGN_CENTER, 0, 0, 100, 100, FL_RED, FL_TIMES, 14, "x");
        // The outer clip must be back in force, not the sheet's nor none.
        fl_color(FL_BLUE);
        fl_rectf(0, 0, 100, 100);
        fl_pop_clip();
    });
    // Blue at (5, 5) and (30, 30) but nowhere outside 0..40 shows the outer clip in force after
    // the primitives; white at (45, 45) and (80, 80) shows the red primitives were held to it as
    // well.
    EXPECT_EQ(c.at(5, 5), blue);
    EXPECT_EQ(c.at(30, 30), blue);
    EXPECT_EQ(c.at(45, 45), white);
    EXPECT_EQ(c.at(80, 80), white);
    EXPECT_EQ(c.count_outside(blue, 0, 0, 40, 40), 0);
}

TEST(VisionSheet, TextIsClippedToTheSheetNotToItsBox) {
    canvas c([] {
        OFL_vision_sheet v;
        // The sheet stops at x = 50 while the text box runs to 100, so centred text overflows the
        // sheet's right edge.
        v.define(0, 0, 50, 100);
        // A box wider than the sheet, text centred across its edge.
        v.ofl_drw_String(FL_ALIGN_CENTER, 0, 30, 100, 40, FL_BLACK, FL_COURIER, 24, "MMMMMMMM");
    });
    EXPECT_GT(c.count_inside(black, 0, 30, 50, 70), 10);
    EXPECT_EQ(c.count_outside(black, 0, 0, 50, 100), 0);
}

TEST(VisionSheet, TextSizeAndFontOrder) {
    // ofl_drw_text takes size then font; ofl_drw_String font then size.
    canvas a([] {
        OFL_vision_sheet v;
        char t[] = "MMMM";
        v.ofl_drw_text(FL_ALIGN_LEFT | FL_ALIGN_INSIDE, 0, 0, 100, 100, FL_BLACK, 30, FL_COURIER, t);
    });
    canvas b([] {
        OFL_vision_sheet v;
        v.ofl_drw_String(FL_ALIGN_LEFT | FL_ALIGN_INSIDE, 0, 0, 100, 100, FL_BLACK, FL_COURIER, 30,
                         "MMMM");
    });
    // The loop returns at the first failure so that a mismatch reports one pixel rather than
    // thousands.
    int ink = 0;
    for (int y = 0; y < canvas::size; ++y)
        for (int x = 0; x < canvas::size; ++x) {
            EXPECT_EQ(a.at(x, y), b.at(x, y)) << x << ',' << y;
            if (a.at(x, y) == black) ++ink;
            if (::testing::Test::HasFailure()) return;
        }
    EXPECT_GT(ink, 100);  // size 30, not size 4 (FL_COURIER)
}

// ---------------------------------------------------------------- wrappers

TEST(Wrappers, ScriptedAnswerer) {
    kvq_test::scripted_user r;
    // Answers are taken in order: the first input gets "pump", the second gets "!cancel" and
    // yields "", and the chooser then finds the queue empty.
    r.answers = {"pump", "!cancel"};  // the file chooser finds none left: cancelled
    // Texts with format signs such as "%s" or "%d" are recorded unchanged.
    fl_show_Smessages("50%s done");
    fl_show_Salert("bad %d");
    fl_show_Smessage3("", "FILE NOT FOUND!", "");
    EXPECT_EQ(fl_show_Sinput("New project name", "tank"), "pump");
    EXPECT_EQ(fl_show_Sinput("New project name", "tank"), "");
    bool cancelled = false;
    fl_show_Sfile_chooser("save gt file", "*.gt", "tank.gt", cancelled);
    EXPECT_TRUE(cancelled);
    // The about box is shown as an ordinary message whose text is `about_text()`.
    fl_show_ms();
    const std::vector<std::string> expected = {
        "message:50%s done",
        "alert:bad %d",
        "message3:|FILE NOT FOUND!|",
        "input:New project name|tank",
        "input:New project name|tank",
        "chooser:save gt file|*.gt|tank.gt",
        "message:" + about_text(),
    };
    EXPECT_EQ(r.shown, expected);
}

TEST(Wrappers, AboutTextIsTwoLinesWithOneEmptyLine) {
    const std::string t = about_text();
    // Two non-empty lines joined by one blank line: the first newline starts the gap, text follows
    // it, and no newline comes after it.
    const size_t gap = t.find("\n\n");
    ASSERT_NE(gap, std::string::npos);
    EXPECT_GT(gap, 0u);
    EXPECT_LT(gap + 2, t.size());
    EXPECT_EQ(t.find('\n', gap + 2), std::string::npos);
    EXPECT_EQ(t.find('\n'), gap);
}

TEST(Wrappers, InputAndBrowserWidgets) {
    Fl_Input in(0, 0, 50, 20);
    // The "%s" is stored literally in the input's value.
    fl_set_Sinput(&in, "a%sb");
    EXPECT_STREQ(in.value(), "a%sb");
}

// ---------------------------------------------------------------- real boxes

// Work done from inside the toolkit's modal loop once the box is up.
struct box_script {
    std::function<void(Fl_Window*)> act;
    bool done = false;
    // Runs as a timeout inside the box's modal loop, polling every 0.02 s until the first window
    // is modal; `act` then runs once and must close the window so the blocking call can return.
    static void tick(void* p) {
        box_script* s = static_cast<box_script*>(p);
        Fl_Window* w = Fl::first_window();
        if (!w || !w->modal()) {
            Fl::repeat_timeout(0.02, tick, p);
            return;
        }
        s->done = true;
        s->act(w);
    }
    // Must be called before the blocking box call, which does not return while its box is open.
    void arm() { Fl::add_timeout(0.05, tick, this); }
};

TEST(RealBoxes, MessageShowsPercentSLiterally) {
    bool found = false;
    box_script s{[&](Fl_Window* w) {
        found = kvq_test::find_widget(w, "50%s done") != nullptr;
        w->hide();
    }};
    s.arm();
    fl_show_Smessages("50%s done");
    EXPECT_TRUE(s.done);
    EXPECT_TRUE(found);
}

TEST(RealBoxes, InputCancelledOrClearedGivesEmpty) {
    struct Case { const char* name; bool cancel; const char* typed; const char* result; };
    const std::vector<Case> cases = {
        {"confirmed", false, "pump", "pump"},
        {"cleared", false, "", ""},
        {"cancelled", true, "pump", ""},
    };
    for (const Case& k : cases) {
        std::string initial_seen;
        bool prompt_seen = false;
        box_script s{[&](Fl_Window* w) {
            prompt_seen = kvq_test::find_widget(w, "name %s?") != nullptr;
            Fl_Input* in = kvq_test::find_widget<Fl_Input>(w);
            ASSERT_NE(in, nullptr);
            initial_seen = in->value();
            in->value(k.typed);
            if (k.cancel) {
                Fl_Widget* b = kvq_test::find_widget(w, fl_cancel);
                ASSERT_NE(b, nullptr);
                // Pressing Cancel through its callback; the call then gives "" even though "pump"
                // was typed.
                b->do_callback();
            } else {
                Fl_Widget* b = kvq_test::find_widget(w, fl_ok);
                ASSERT_NE(b, nullptr);
                b->do_callback();
            }
            // Hidden here if the button left it open, so the modal loop always ends.
            if (w->shown()) w->hide();
        }};
        s.arm();
        // A cleared field and a cancelled box both give "", which is why `cancel` is kept apart
        // from `typed`.
        EXPECT_EQ(fl_show_Sinput("name %s?", "tank"), k.result) << k.name;
        EXPECT_TRUE(s.done) << k.name;
        EXPECT_TRUE(prompt_seen) << k.name;
        EXPECT_EQ(initial_seen, "tank") << k.name;
    }
}

}  // namespace
