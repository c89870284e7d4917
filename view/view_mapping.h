// Mapping between chart coordinates and window pixels for the editor's view.
// Plain arithmetic on the view's numbers: no toolkit, no window.
//
// wx, wy: the sheet's top-left corner in the window; s: pixels per grid cell;
// dx, dy: scroll offsets in pixels. Every division truncates toward zero and
// is taken after the product. 64-bit arithmetic keeps far-away positions read
// from a file from overflowing.
#ifndef KVQ_VIEW_VIEW_MAPPING_H
#define KVQ_VIEW_VIEW_MAPPING_H

struct vue_feuille {
    long long wx = 0;
    long long wy = 0;
    long long s = 30;
    long long dx = 0;
    long long dy = 0;

    // Centre of the element at grid cell (X, Y).
    long long cell_px(long long X) const { return wx + s * X - dx; }
    long long cell_py(long long Y) const { return wy + s * Y - dy; }
    // A point in link units (20 to a cell).
    long long unit_px(long long x) const { return wx + (x * s) / 20 - dx; }
    long long unit_py(long long y) const { return wy + (y * s) / 20 - dy; }
    // The grid cell nearest to a pixel.
    long long px_cell_x(long long px) const { return (px - wx + dx + s / 2) / s; }
    long long py_cell_y(long long py) const { return (py - wy + dy + s / 2) / s; }
    // A pixel in link units when a junction bar is dragged (half a cell on x only).
    long long px_unit_bar_x(long long px) const { return ((px - wx + dx + s / 2) * 20) / s; }
    long long py_unit_bar_y(long long py) const { return ((py - wy + dy) * 20) / s; }
    // A pixel in link units when a sub-link segment is dragged.
    long long px_unit_seg_x(long long px) const { return ((px - wx + dx) * 20) / s; }
    long long py_unit_seg_y(long long py) const { return ((py - wy + dy) * 20) / s; }
};

#endif
