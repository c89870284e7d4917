// The editor's view mapping between grid cells, link units and window pixels.
#include <gtest/gtest.h>

#include "view/view_mapping.h"

namespace {

// The main window's sheet at (10, 60), scale 30, no scroll.
vue_feuille main_sheet() {
    vue_feuille v;
    v.wx = 10;
    v.wy = 60;
    v.s = 30;
    return v;
}

TEST(ViewMapping, CellAndLinkUnitsToPixels) {
    vue_feuille v = main_sheet();
    EXPECT_EQ(v.cell_px(0), 10);
    EXPECT_EQ(v.cell_py(0), 60);
    EXPECT_EQ(v.cell_px(2), 70);
    EXPECT_EQ(v.cell_py(1), 90);
    EXPECT_EQ(v.unit_px(40), 10 + 60);
    EXPECT_EQ(v.unit_py(20), 60 + 30);
    // Scrolled by (100, 50), the cell (2, 1) lies left of the sheet.
    v.dx = 100;
    v.dy = 50;
    EXPECT_EQ(v.cell_px(2), -30);
    EXPECT_EQ(v.cell_py(1), 40);
}

TEST(ViewMapping, PixelsToCellsAndLinkUnits) {
    const vue_feuille v = main_sheet();
    // Nearest cell: 14 pixels right of a centre stays, 15 goes to the next cell.
    EXPECT_EQ(v.px_cell_x(24), 0);
    EXPECT_EQ(v.px_cell_x(25), 1);
    EXPECT_EQ(v.py_cell_y(60), 0);
    EXPECT_EQ(v.py_cell_y(75), 1);
    // Bar drag adds half a cell on x only; segment drag adds none.
    EXPECT_EQ(v.px_unit_bar_x(10), 10);  // ((0 + 15) * 20) / 30
    EXPECT_EQ(v.py_unit_bar_y(75), 10);  // (15 * 20) / 30
    EXPECT_EQ(v.px_unit_seg_x(25), 10);
    EXPECT_EQ(v.py_unit_seg_y(75), 10);
    // Integer division after the product: 7 px at scale 30 is 4 link units.
    EXPECT_EQ(v.px_unit_seg_x(17), 4);
}

TEST(ViewMapping, FarAwayPositionsDoNotOverflow) {
    vue_feuille v = main_sheet();
    v.s = 50;
    // A link point 10^12 units away, as a file may hold, maps without wrapping.
    EXPECT_EQ(v.unit_px(1000000000000LL), 10 + 2500000000000LL);
    EXPECT_EQ(v.px_cell_x(10 + 50LL * 3000000000LL), 3000000000LL);
}

}  // namespace
