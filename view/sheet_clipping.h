// Cutting what the editor draws to its sheet. The toolkit's drawing calls
// take 16-bit window coordinates: a line or a rectangle whose ends lie
// farther out (a far-away link end read from a file, a deep zoom) would
// overflow or wrap around. Such a shape is first cut to the sheet widened by
// a margin, so that what is drawn on the sheet stays where it belongs.
// Plain arithmetic on window pixels: no toolkit, no window.
#ifndef KVQ_VIEW_SHEET_CLIPPING_H
#define KVQ_VIEW_SHEET_CLIPPING_H

// The sheet in window pixels: xmin <= x < xmax, ymin <= y < ymax. A sheet
// whose size is not known yet is empty (xmin >= xmax or ymin >= ymax).
struct rect_feuille {
    long long xmin = 0;
    long long ymin = 0;
    long long xmax = 0;
    long long ymax = 0;

    bool vide() const { return xmin >= xmax || ymin >= ymax; }
    // Whether the box (left, top, right, bottom, edges included) may touch
    // the sheet; always true while the sheet is empty, so that nothing is
    // skipped before the sheet is known.
    bool touche(long long l, long long t, long long r, long long b) const {
        if (vide()) return true;
        return r >= xmin && l < xmax && b >= ymin && t < ymax;
    }
};

// Coordinates strictly between -coord_sure and coord_sure are drawn as
// they are; a shape with any other is cut to the sheet widened by
// marge_coupe on every side.
constexpr long long coord_sure = 30000;
constexpr long long marge_coupe = 64;

// The segment (x0, y0)-(x1, y1), cut to the widened sheet when it needs to
// be; false when nothing of it is left to draw (or, for a segment that needs
// cutting, when the sheet is empty). The ends stay in their order.
bool cut_to_sheet(const rect_feuille& r, long long& x0, long long& y0, long long& x1,
                  long long& y1);

// The filled rectangle at (x, y) of size w x h, cut the same way; false
// when nothing of it is left.
bool cut_rect_to_sheet(const rect_feuille& r, long long& x, long long& y, long long& w,
                       long long& h);

#endif
