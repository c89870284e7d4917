// Cutting lines and rectangles to the sheet, checked without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "view/sheet_clipping.h"

namespace {

// The main window's sheet: 830 x 570 at (10, 60).
const rect_feuille sheet{10, 60, 840, 630};

struct LineCase {
    const char* what;
    long long x0, y0, x1, y1;
    bool drawn;
    long long cx0, cy0, cx1, cy1;  // the ends after cutting, when drawn
};

TEST(SheetClipping, Lines) {
    const long long big = 1LL << 40;
    const LineCase cases[] = {
        {"near the sheet: as it is, even outside it", -500, 5, 29999, -29999, true, -500, 5, 29999,
         -29999},
        {"across the sheet, far ends", -big, 100, big, 100, true, -54, 100, 904, 100},
        {"the same from right to left", big, 300, -big, 300, true, 904, 300, -54, 300},
        {"down the sheet", 400, -big, 400, big, true, 400, -4, 400, 694},
        {"far, above the widened sheet", -big, -5, big, -5, false, 0, 0, 0, 0},
        {"far, left of it", -40000, 0, -40000, 700, false, 0, 0, 0, 0},
        {"one end far away, one on the sheet", 100, 100, 100, 40000, true, 100, 100, 100, 694},
        {"a diagonal through a corner region", -30000, -30000, 30000, 30000, true, -4, -4, 694,
         694},
    };
    for (const LineCase& c : cases) {
        long long x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        ASSERT_EQ(cut_to_sheet(sheet, x0, y0, x1, y1), c.drawn) << c.what;
        if (!c.drawn) continue;
        // A cut end may land a pixel short of the widened edge.
        EXPECT_NEAR(x0, c.cx0, 1) << c.what;
        EXPECT_NEAR(y0, c.cy0, 1) << c.what;
        EXPECT_NEAR(x1, c.cx1, 1) << c.what;
        EXPECT_NEAR(y1, c.cy1, 1) << c.what;
    }
    // Before the sheet is known, nothing far away is drawn, and near shapes are.
    long long x0 = -big, y0 = 0, x1 = big, y1 = 0;
    EXPECT_FALSE(cut_to_sheet(rect_feuille{}, x0, y0, x1, y1));
    x0 = 1, y0 = 2, x1 = 3, y1 = 4;
    EXPECT_TRUE(cut_to_sheet(rect_feuille{}, x0, y0, x1, y1));
    EXPECT_EQ(x1, 3);
}

TEST(SheetClipping, CutEndsFitTheToolkit) {
    // Whatever the input, a drawn line's ends fit a 16-bit coordinate.
    const long long far = std::numeric_limits<int>::max() * 1000LL;
    const long long values[] = {-far, -40000, -30000, 0, 500, 30000, 40000, far};
    for (long long a : values)
        for (long long b : values) {
            long long x0 = a, y0 = b, x1 = b, y1 = -a;
            if (!cut_to_sheet(sheet, x0, y0, x1, y1)) continue;
            for (long long v : {x0, y0, x1, y1})
                EXPECT_LE(std::llabs(v), 32767) << a << ", " << b;
        }
}

TEST(SheetClipping, Rectangles) {
    struct RectCase {
        const char* what;
        long long x, y, w, h;
        bool drawn;
        long long cx, cy, cw, ch;
    };
    const RectCase cases[] = {
        {"near: as it is", -20, -20, 100, 50, true, -20, -20, 100, 50},
        {"covering the sheet", -100000, -100000, 200000, 200000, true, -54, -4, 958, 698},
        {"a far band across", -100000, 200, 200000, 10, true, -54, 200, 958, 10},
        {"far right of the sheet", 40000, 100, 5, 5, false, 0, 0, 0, 0},
        {"far below it", 100, 40000, 5, 5, false, 0, 0, 0, 0},
    };
    for (const RectCase& c : cases) {
        long long x = c.x, y = c.y, w = c.w, h = c.h;
        ASSERT_EQ(cut_rect_to_sheet(sheet, x, y, w, h), c.drawn) << c.what;
        if (!c.drawn) continue;
        EXPECT_EQ(x, c.cx) << c.what;
        EXPECT_EQ(y, c.cy) << c.what;
        EXPECT_EQ(w, c.cw) << c.what;
        EXPECT_EQ(h, c.ch) << c.what;
    }
}

TEST(SheetClipping, BoxTouchesSheet) {
    EXPECT_TRUE(sheet.touche(0, 0, 10, 60));      // the sheet's first pixel
    EXPECT_FALSE(sheet.touche(0, 0, 9, 60));      // just left of it
    EXPECT_TRUE(sheet.touche(839, 629, 900, 900));  // its last pixel
    EXPECT_FALSE(sheet.touche(840, 100, 900, 200));
    EXPECT_FALSE(sheet.touche(100, 630, 200, 700));
    EXPECT_TRUE(rect_feuille{}.touche(1 << 30, 1 << 30, 1 << 30, 1 << 30));
}

}  // namespace
