// Painting, hit-testing and erasing of single chart elements on the sheet.
//
// Everything goes through `vision`, which clips to the sheet. Elements whose
// whole extent lies outside the sheet are skipped before any primitive is
// issued; text extents are bounded generously (no glyph is wider than its
// point size) so that culling never hides a visible pixel.
#include <FL/Enumerations.H>

#include <algorithm>
#include <string>

#include "editor/visugrafcet.h"
#include "view/hit_boxes.h"
#include "view/link_extent.h"
#include "view/sheet_clipping.h"

namespace {

// Narrows a pixel value to the toolkit's int; trait_borne and aplat_borne cut their figure to the
// sheet before they narrow.
int as_int(long long v) { return static_cast<int>(v); }

// Upper bound of the width in pixels of a text of that length at a given size.
long long text_bound(std::size_t length, int size) {
    // Counts one glyph more than the text has, each as wide as the point size: 5 characters at
    // size 12 give 72 pixels.
    return static_cast<long long>(length + 1) * size;
}

// A transition's number as drawn, "(" and ")" round an int: at most 13
// characters.
constexpr std::size_t longueur_max_numero = 13;

}  // namespace

// cut_to_sheet shortens the segment in place; false means nothing of it meets the sheet and
// nothing is drawn.
void visugrafcet::trait_borne(long long x0, long long y0, long long x1, long long y1,
                              int colour) {
    if (!cut_to_sheet(rect_vision(), x0, y0, x1, y1)) return;
    vision.ofl_line(as_int(x0), as_int(y0), as_int(x1), as_int(y1), colour);
}

// The rectangle is cut in place the same way; false means it misses the sheet.
void visugrafcet::aplat_borne(long long x, long long y, long long w, long long h, int colour) {
    if (!cut_rect_to_sheet(rect_vision(), x, y, w, h)) return;
    vision.ofl_rectf(as_int(x), as_int(y), as_int(w), as_int(h), colour);
}

// ---------------------------------------------------------------- steps

void visugrafcet::step_xforms_draw(int step, unsigned fill) {
    // peint_etape indexes without checking, so the index and the shown window are tested here
    // first.
    if (!valid_index(step, table_etapes.size()) || !peut_peindre()) return;
    peint_etape(table_etapes[step], vue(), fill);
}

// The step is an s-by-s square centred on its cell, with marks that depend on its type and its
// name in the middle; everything is culled as one box before any primitive.
void visugrafcet::peint_etape(const tpen_etape& e, const vue_feuille& v, unsigned fill) {
    const long long s = v.s;
    const long long cx = v.cell_px(e.x), cy = v.cell_py(e.y);
    const long long x0 = cx - s / 2, y0 = cy - s / 2;
    // A size of 0 means the name is neither drawn nor counted in the culling box.
    const int size = scale2font_size(echelle);
    const long long half_text = size ? text_bound(e.nom_etape.size(), size) / 2 : 0;
    // Two cells to the left hold the asterisk of SES and SEIS, which reaches 13/8 of a cell left
    // of the centre; half the text bound goes to each side because the name is centred.
    if (!boite_visible(std::min(cx - 2 * s, cx - half_text), cy - s,
                       std::max(cx + s, cx + half_text), cy + s))
        return;

    const int X0 = as_int(x0), Y0 = as_int(y0), S = as_int(s);
    const int CX = as_int(cx), CY = as_int(cy);
    // The square is painted first so that the type marks and the name land over its fill.
    vision.ofl_rectbound(X0, Y0, S, S, static_cast<int>(fill));

    // Inset by an eighth of a cell on each side: at S = 30 the inset is 3 and the side 23.
    auto inner_square = [&] {
        vision.ofl_rect(X0 + S / 8, Y0 + S / 8, S - S / 4, S - S / 4, FL_BLACK);
    };
    auto upper_bar = [&] { vision.ofl_line(X0, Y0 + S / 4, X0 + S - 1, Y0 + S / 4, FL_BLACK); };
    auto lower_bar = [&] {
        vision.ofl_line(X0, Y0 + (3 * S) / 4, X0 + S - 1, Y0 + (3 * S) / 4, FL_BLACK);
    };
    // Diagonals cut each corner a quarter cell deep; x1 and yb are the square's last pixel column
    // and row.
    auto corner_cuts = [&] {
        const int x1 = CX + S / 2 - 1, yb = CY + S / 2 - 1;
        vision.ofl_line(X0, Y0 + S / 4, X0 + S / 4, Y0, FL_BLACK);
        vision.ofl_line(X0, Y0 + (3 * S) / 4, X0 + S / 4, yb, FL_BLACK);
        vision.ofl_line(x1, Y0 + S / 4, x1 - S / 4, Y0, FL_BLACK);
        vision.ofl_line(x1, Y0 + (3 * S) / 4, x1 - S / 4, yb, FL_BLACK);
    };
    // Drawn left of the square: two crossing diagonals a quarter cell wide, then a stroke from
    // 13/8 to 9/8 of a cell left of the centre; at S = 32 that is 52 to 36 pixels.
    auto asterisk = [&] {
        const int xa = CX - (3 * S) / 2;
        vision.ofl_line(xa, CY - S / 4, xa + S / 4, CY + S / 4, FL_BLACK);
        vision.ofl_line(xa + S / 4, CY - S / 4, xa, CY + S / 4, FL_BLACK);
        vision.ofl_line(xa + S / 4 - (3 * S) / 8, CY, CX - S - S / 8, CY, FL_BLACK);
    };
    // Any other type code leaves a plain square.
    switch (e.type_etape) {
    case code_etape::IS: inner_square(); break;
    case code_etape::MS: upper_bar(); lower_bar(); break;
    case code_etape::BMS: upper_bar(); break;
    case code_etape::EMS: lower_bar(); break;
    case code_etape::ES: corner_cuts(); break;
    case code_etape::EIS: corner_cuts(); inner_square(); break;
    case code_etape::SES: asterisk(); break;
    case code_etape::SEIS: asterisk(); inner_square(); break;
    default: break;
    }
    if (size)
        vision.ofl_drw_String(FL_ALIGN_CENTER, X0, Y0, S, S, FL_BLACK, FL_TIMES, size,
                              e.nom_etape);
}

// Returns 1 when the pointer is over the step, 0 otherwise or for a bad index; the hit is reported
// even when the window cannot be painted.
int visugrafcet::step_xforms_highlight(int step, int mx, int my) {
    if (!valid_index(step, table_etapes.size()) ||
        !etape_sous_pointeur(vue(), table_etapes[step], mx, my))
        return 0;
    step_xforms_draw(step, FL_RED);
    return 1;
}

// Covers the square plus a sixteenth of a cell to the right and below; the asterisk to the left
// and the actions are not erased here.
void visugrafcet::step_xforms_undraw(int step) {
    if (!valid_index(step, table_etapes.size()) || !peut_peindre()) return;
    const tpen_etape& e = table_etapes[step];
    const vue_feuille v = vue();
    const long long s = v.s;
    const long long x0 = v.cell_px(e.x) - s / 2, y0 = v.cell_py(e.y) - s / 2;
    if (!boite_visible(x0, y0, x0 + s + s / 16, y0 + s + s / 16)) return;
    vision.ofl_rectf(as_int(x0), as_int(y0), as_int(s + s / 16), as_int(s + s / 16),
                     couleur_fond);
}

void visugrafcet::actions_xforms_draw(int step, unsigned fill) {
    if (!valid_index(step, table_etapes.size()) || !peut_peindre()) return;
    peint_actions(table_etapes[step], vue(), fill);
}

// Actions stack in boxes right of the step. Each has a qualifier box half a cell wide and a name
// box, joined back to the step's centre row by a line. A condition other than "1" takes a row of
// its own above its action.
void visugrafcet::peint_actions(const tpen_etape& e, const vue_feuille& v, unsigned fill) {
    if (e.actions.empty()) return;
    const long long s = v.s;
    const long long cx = v.cell_px(e.x), cy = v.cell_py(e.y);
    // xa, the left edge of the action boxes, is grid line x+1 in window pixels, worked out without
    // cell_px.
    const long long xa = v.wx + s * (static_cast<long long>(e.x) + 1) - v.dx;
    const int size = scale2font_size(echelle);

    // Output name of an action; empty when its index names no declared output.
    static const std::string sans_nom;
    auto output_name = [&](const tpen_action& a) -> const std::string& {
        if (!valid_index(a.ident_output, table_outputs.size())) return sans_nom;
        return table_outputs[static_cast<std::size_t>(a.ident_output)].nom_var;
    };

    // Extent of the whole block of actions, for culling; its right edge,
    // which takes reading the texts, only when the rest may be seen.
    const long long rows = 2 * static_cast<long long>(e.actions.size());
    // This test needs no text widths: a block right of, above or below the sheet is dropped before
    // any name is measured. Two rows per action plus a cell bound its height.
    if (hors_feuille_sans_droite(cx + s / 2, cy - 2 * s, cy + s * rows + s)) return;
    long long right = xa;
    for (const tpen_action& a : e.actions) {
        const std::string& name = output_name(a);
        // At least three cells wide, or two fifths of a cell per character: 10 characters at s =
        // 30 give max(90, 120) = 120.
        const long long w = std::max(3 * s, (2 * s * static_cast<long long>(name.size())) / 5);
        right = std::max(right, xa + s / 2 + w + (size ? text_bound(name.size(), size) : 0));
        if (size && a.condition != "1")
            right = std::max(right, xa + text_bound(a.condition.size(), size));
    }
    // The measured right edge now completes the culling box.
    if (!boite_visible(cx + s / 2, cy - 2 * s, right, cy + s * rows + s)) return;

    const int S = as_int(s), XA = as_int(xa), CY = as_int(cy);
    // A row r counts cells below the step's own row; r = -1 is the row above it.
    auto row_y = [&](long long r) { return as_int(v.wy + s * (e.y + r) - v.dy); };

    // A quarter-cell stub out of the square's right edge at its centre row; each action's vertical
    // joins it.
    vision.ofl_line(as_int(cx + s / 2), CY, as_int(cx + (3 * s) / 4), CY, FL_BLACK);
    // i is the row of the next action box. With actions A (condition "1") then B (condition "x"),
    // A sits on row 0, B's condition on row 1 and B on row 2. A first action with a condition puts
    // the condition on row -1 and keeps the action on row 0.
    long long i = 0;
    for (const tpen_action& a : e.actions) {
        if (a.condition != "1") {
            const long long r = (i == 0) ? -1 : i;
            const int yr = row_y(r);
            if (size)
                vision.ofl_drw_String(FL_ALIGN_LEFT, XA, yr - S / 2, S / 2, S, FL_BLACK, FL_TIMES,
                                      size, a.condition);
            // A short blue tick under the condition text.
            vision.ofl_line(XA + S / 4, yr + S / 2, XA + S / 4, yr + S / 4, FL_BLUE);
            i = r + 1;
        }
        const int yi = row_y(i);
        vision.ofl_rectbound(XA, yi - S / 2, S / 2, S, static_cast<int>(fill));
        // The link runs left a quarter cell, then vertically to the step's centre row.
        vision.ofl_line(XA, yi, XA - S / 4, yi, FL_BLACK);
        vision.ofl_line(XA - S / 4, yi, XA - S / 4, CY, FL_BLACK);
        if (size)
            vision.ofl_drw_String(FL_ALIGN_CENTER, XA, yi - S / 2, S / 2, S, FL_BLACK, FL_TIMES,
                                  size, a.convert_qualificatif());
        const std::string& name = output_name(a);
        const long long w = std::max(3 * s, (2 * s * static_cast<long long>(name.size())) / 5);
        // The width matches the one the culling measured.
        vision.ofl_rectbound(XA + S / 2, yi - S / 2, as_int(w), S, static_cast<int>(fill));
        if (size && !name.empty())
            vision.ofl_drw_String(FL_ALIGN_CENTER, XA + S / 2, yi - S / 2, as_int(w), S,
                                  FL_BLACK, FL_TIMES, size, name);
        ++i;
    }
}

// ---------------------------------------------------------------- transitions

void visugrafcet::trans_xforms_draw(int transition, unsigned colour) {
    if (!valid_index(transition, table_transitions.size()) || !peut_peindre()) return;
    peint_transition(table_transitions[transition], vue(), colour);
}

// The bar is 2/3 cell wide and 1/6 high on the cell centre. The receptivity starts 3/4 cell right
// in a 4-cell box; the number is right-aligned in a one-cell box ending half a cell left of the
// centre.
void visugrafcet::peint_transition(const tpen_transition& t, const vue_feuille& v,
                                   unsigned colour) {
    const long long s = v.s;
    const long long cx = v.cell_px(t.x), cy = v.cell_py(t.y);
    const int size = scale2font_size(echelle);
    long long left = cx - s / 3, right = cx + s / 3;
    if (size) {
        // The number is bounded at its longest, 13 characters, rather than measured.
        left = std::min(left, cx - s / 2 - text_bound(longueur_max_numero, size));
        // The receptivity may run past its 4-cell box, so the longer of the box and the text bound
        // is taken.
        right = std::max(right, cx + (3 * s) / 4 +
                                    std::max(4 * s, text_bound(t.receptivite.size(), size)));
    }
    if (!boite_visible(left, cy - s / 2, right, cy + s / 2)) return;

    const int S = as_int(s), CX = as_int(cx), CY = as_int(cy);
    // At S = 30: 20 pixels wide from CX-10, 5 high from CY-2.
    vision.ofl_rectf(CX - S / 3, CY - S / 12, (2 * S) / 3, S / 6, static_cast<int>(colour));
    if (size) {
        vision.ofl_drw_String(FL_ALIGN_LEFT, CX + (3 * S) / 4, CY - S / 2, 4 * S, S, FL_BLACK,
                              FL_TIMES, size, t.receptivite);
        vision.ofl_drw_String(FL_ALIGN_RIGHT, CX - (3 * S) / 2, CY - S / 2, S, S, FL_BLACK,
                              FL_TIMES, size, "(" + std::to_string(t.num_grafcet) + ")");
    }
}

// Returns 1 when the pointer is over the transition, 0 otherwise or for a bad index; it is then
// repainted red.
int visugrafcet::trans_xforms_highlight(int transition, int mx, int my) {
    if (!valid_index(transition, table_transitions.size()) ||
        !transition_sous_pointeur(vue(), table_transitions[transition], mx, my))
        return 0;
    trans_xforms_draw(transition, FL_RED);
    return 1;
}

// Erases the bar and, when text is shown, a 6-cell strip over the receptivity; the number to the
// left stays.
void visugrafcet::trans_xforms_undraw(int transition) {
    if (!valid_index(transition, table_transitions.size()) || !peut_peindre()) return;
    const tpen_transition& t = table_transitions[transition];
    const vue_feuille v = vue();
    const long long s = v.s;
    const long long cx = v.cell_px(t.x), cy = v.cell_py(t.y);
    const int size = scale2font_size(echelle);
    if (!boite_visible(cx - s / 3, cy - s / 2, cx + (3 * s) / 4 + 6 * s, cy + s / 2)) return;
    const int S = as_int(s), CX = as_int(cx), CY = as_int(cy);
    vision.ofl_rectf(CX - S / 3, CY - S / 12, (2 * S) / 3, S / 6, couleur_fond);
    if (size) vision.ofl_rectf(CX + (3 * S) / 4, CY - S / 2, 6 * S, S, couleur_fond);
}

// ---------------------------------------------------------------- links

void visugrafcet::line_xforms_draw(const tpe_graphique& line, int type_fin, int sens) {
    if (peut_peindre()) peint_ligne(line, vue(), type_fin, sens);
}

// Coordinates are flat x, y pairs mapped by unit_px and unit_py; each segment is culled on its
// own.
void visugrafcet::peint_ligne(const tpe_graphique& line, const vue_feuille& v, int type_fin,
                              int sens, int colour) {
    const std::vector<long>& c = line.my_coords();
    const std::size_t n = c.size() / 2;  // a trailing odd value is no point
    // Fewer than two points make no segment.
    if (n < 2) return;
    const long long s = v.s;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const long long xp = c[2 * k], yp = c[2 * k + 1];
        const long long xq = c[2 * k + 2], yq = c[2 * k + 3];
        const long long Px = v.unit_px(xp), Py = v.unit_py(yp);
        const long long Qx = v.unit_px(xq);
        long long Qy = v.unit_py(yq);
        // A line ending on a step stops half a cell short toward its previous point, so it meets
        // the square's edge rather than its centre.
        if (k + 2 == n && type_fin == code_element::etape) Qy = (Py < Qy) ? Qy - s / 2 : Qy + s / 2;
        // Only vertical segments get an arrow: downward ones when sur_jonction, upward ones when
        // sous_jonction.
        const bool arrow = xp == xq && ((yp < yq && sens == code_sens::sur_jonction) ||
                                         (yq < yp && sens == code_sens::sous_jonction));
        // The arrow lies within the unshortened segment, a quarter cell to each side.
        const long long Ey = v.unit_py(yq);
        if (!boite_visible(std::min(Px, Qx) - s / 4 - 1, std::min({Py, Qy, Ey}) - 1,
                           std::max(Px, Qx) + s / 4 + 1, std::max({Py, Qy, Ey}) + 1))
            continue;
        trait_borne(Px, Py, Qx, Qy, colour);
        if (arrow) {
            // The divisions by 20 and 40 count twenty coordinate units to a cell. ym is the
            // segment's midpoint, yt half a cell above it, and xl, xr a quarter cell either side;
            // both strokes meet at (Px, yt).
            const long long ym = v.wy + ((yp + yq) * s) / 40 - v.dy;
            const long long yt = v.wy + ((yp + yq) * s - 20 * s) / 40 - v.dy;
            const long long xl = v.wx + (xp * s - 5 * s) / 20 - v.dx;
            const long long xr = v.wx + (xp * s + 5 * s) / 20 - v.dx;
            trait_borne(xl, ym, Px, yt, colour);
            trait_borne(xr, ym, Px, yt, colour);
        }
    }
}


void visugrafcet::lien_xforms_draw(int link, int with_sublinks, unsigned colour) {
    if (!valid_index(link, table_liens.size()) || !peut_peindre()) return;
    peint_lien(table_liens[link], vue(), with_sublinks, colour);
}

// A with_sublinks of 1 draws every sub-link's line before the junction bar; any other value draws
// the bar alone.
void visugrafcet::peint_lien(const lien_graphique& l, const vue_feuille& v, int with_sublinks,
                             unsigned colour) {
    if (l.nombre_sousliens() == 0) return;  // nothing to draw
    const long long s = v.s;
    if (with_sublinks == 1) {
        // Everything a link draws lies within a cell of the box of its points.
        const boite_unites b = etendue(l);
        // One box for the whole link; a link off the sheet returns before its bar too.
        if (!boite_visible(v.unit_px(b.x0) - s, v.unit_py(b.y0) - s, v.unit_px(b.x1) + s,
                           v.unit_py(b.y1) + s))
            return;
        for (const lien_graphique_elem& e : l.ma_liste_liens_elem())
            peint_ligne(e.my_line(), v, e.type_of_link(), e.sens_of_link());
    }
    const barre_jonction b = bar_of(l, v);
    // bar_of gives the bar relative to the sheet's corner, so only wx and wy are added.
    const long long X = v.wx + b.xl, Y = v.wy + b.y;
    if (l.nombre_sousliens() > 2) {
        if (!boite_visible(X - s / 2, Y - s / 8, X + b.w + s / 2, Y + s / 8)) return;
        // A background strip is painted first, wiping the line ends under the bar, then two rules
        // at plus and minus s/8. With s = 32 and b.w = 64, the strip starts at X-16 and is 96 by
        // 8.
        aplat_borne(X - s / 2, Y - s / 8, s + b.w, s / 4, couleur_fond);
        trait_borne(X - s / 2, Y - s / 8, X + b.w + s / 2, Y - s / 8, static_cast<int>(colour));
        trait_borne(X - s / 2, Y + s / 8, X + b.w + s / 2, Y + s / 8, static_cast<int>(colour));
    } else if (b.w > 0) {
        if (!boite_visible(X, Y, X + b.w, Y)) return;
        trait_borne(X, Y, X + b.w, Y, static_cast<int>(colour));
    }
}

// Returns 0 for the bar (repainted red alone) and k for sub-link k. The last matching sub-link
// wins, each match being painted red on the way. -1 means none or a bad index; segment is written
// only on a sub-link hit.
int visugrafcet::lien_xforms_highlight(int link, int* segment, int mx, int my) {
    if (!valid_index(link, table_liens.size())) return -1;
    const lien_graphique& l = table_liens[link];
    if (l.nombre_sousliens() == 0) return -1;
    if (barre_sous_pointeur(vue(), l, mx, my)) {
        lien_xforms_draw(link, 0, FL_RED);
        return 0;
    }
    int result = -1;
    int numero = 0;
    for (const lien_graphique_elem& e : l.ma_liste_liens_elem()) {
        ++numero;
        const int seg = subline_xforms_highlight(e.my_line(), mx, my);
        if (seg) {
            if (segment) *segment = seg;
            result = numero;
        }
    }
    return result;
}

// A double bar is wiped with a background strip and a single one redrawn in the background colour;
// the sub-link lines stay.
void visugrafcet::lien_xforms_undraw(int link) {
    if (!valid_index(link, table_liens.size()) || !peut_peindre()) return;
    const lien_graphique& l = table_liens[link];
    if (l.nombre_sousliens() == 0) return;
    const vue_feuille v = vue();
    const long long s = v.s;
    const barre_jonction b = bar_of(l, v);
    const long long X = v.wx + b.xl, Y = v.wy + b.y;
    if (l.nombre_sousliens() > 2) {
        if (!boite_visible(X - s / 4, Y - s / 8, X - s / 4 + s + b.w, Y + s / 8)) return;
        aplat_borne(X - s / 4, Y - s / 8, s + b.w, s / 4, couleur_fond);
    } else if (b.w > 0) {
        if (!boite_visible(X, Y, X + b.w, Y)) return;
        trait_borne(X, Y, X + b.w, Y, couleur_fond);
    }
}

// Returns the 1-based index of the last segment under the pointer, or 0; hit testing works even
// when nothing can be painted.
int visugrafcet::subline_xforms_highlight(const tpe_graphique& line, int mx, int my) {
    const std::vector<long>& c = line.my_coords();
    const std::size_t n = c.size() / 2;
    const vue_feuille v = vue();
    int result = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (!segment_sous_pointeur(v, line, k, mx, my)) continue;
        result = static_cast<int>(k) + 1;
        if (!peut_peindre()) continue;
        // A vertical segment is painted shortened by half a cell at both ends.
        const long long X1 = v.unit_px(c[2 * k]), Y1 = v.unit_py(c[2 * k + 1]);
        const long long X2 = v.unit_px(c[2 * k + 2]), Y2 = v.unit_py(c[2 * k + 3]);
        const long long d = v.s / 2;
        // Horizontal segments are painted full length; a vertical one is shortened toward its
        // other end, whichever way it runs.
        if (X1 != X2)
            trait_borne(X1, Y1, X2, Y2, FL_RED);
        else if (Y1 < Y2)
            trait_borne(X1, Y1 + d, X2, Y2 - d, FL_RED);
        else
            trait_borne(X1, Y1 - d, X2, Y2 + d, FL_RED);
    }
    return result;
}
