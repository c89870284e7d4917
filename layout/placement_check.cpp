// Faults of a chart's placement: shared cells, actions over elements, links
// through steps, receptivities over elements, junction bars through them.
#include "layout/placement_check.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "layout/element_room.h"
#include "view/hit_boxes.h"

namespace {

std::uint64_t cell_key(long x, long y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
}

std::string cell_text(long x, long y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// An element by kind (0 step, 1 transition) and index.
struct element {
    int kind;
    int index;
};

// The number the user sees: a step's name, a transition's number in
// brackets.
std::string label_of(const tpen_fichier& f, element e) {
    if (e.kind == 0) return f.table_etapes[static_cast<std::size_t>(e.index)].nom_etape;
    return "(" + std::to_string(f.table_transitions[static_cast<std::size_t>(e.index)].num_grafcet) + ")";
}

std::string name_of(const tpen_fichier& f, element e) {
    return (e.kind == 0 ? "step " : "transition ") + label_of(f, e);
}

std::string shared_cell(const tpen_fichier& f) {
    std::unordered_map<std::uint64_t, element> first;
    first.reserve(f.table_etapes.size() + f.table_transitions.size());
    const auto place = [&](element e, long x, long y) -> std::string {
        const auto r = first.emplace(cell_key(x, y), e);
        if (r.second) return std::string();
        const element a = r.first->second;
        const std::string both = a.kind != e.kind ? name_of(f, a) + " and " + name_of(f, e)
                                                  : (a.kind == 0 ? "steps " : "transitions ") + label_of(f, a) +
                                                        " and " + label_of(f, e);
        return both + " share the cell " + cell_text(x, y);
    };
    for (std::size_t i = 0; i < f.table_etapes.size(); ++i) {
        const std::string s = place({0, static_cast<int>(i)}, f.table_etapes[i].x, f.table_etapes[i].y);
        if (!s.empty()) return s;
    }
    for (std::size_t i = 0; i < f.table_transitions.size(); ++i) {
        const std::string s =
            place({1, static_cast<int>(i)}, f.table_transitions[i].x, f.table_transitions[i].y);
        if (!s.empty()) return s;
    }
    return std::string();
}

// Elements of one row or one column, sorted by their place along it.
using line_index = std::map<long, std::vector<std::pair<long, element>>>;

void sort_lines(line_index& lines) {
    for (auto& line : lines)
        std::sort(line.second.begin(), line.second.end(),
                  [](const std::pair<long, element>& a, const std::pair<long, element>& b) {
                      return a.first != b.first ? a.first < b.first
                                                : a.second.kind != b.second.kind
                                                      ? a.second.kind < b.second.kind
                                                      : a.second.index < b.second.index;
                  });
}

// Steps and transitions by row, each row sorted by column.
line_index rows_of_elements(const tpen_fichier& f) {
    line_index rows;
    for (std::size_t i = 0; i < f.table_etapes.size(); ++i)
        rows[f.table_etapes[i].y].push_back({f.table_etapes[i].x, {0, static_cast<int>(i)}});
    for (std::size_t i = 0; i < f.table_transitions.size(); ++i)
        rows[f.table_transitions[i].y].push_back({f.table_transitions[i].x, {1, static_cast<int>(i)}});
    sort_lines(rows);
    return rows;
}

// The entries of a line placed strictly between lo and hi.
template <class Visit>
bool visit_between(const line_index& lines, long line, long lo, long hi, Visit visit) {
    const auto it = lines.find(line);
    if (it == lines.end()) return false;
    const auto& v = it->second;
    auto p = std::upper_bound(v.begin(), v.end(), lo,
                              [](long value, const std::pair<long, element>& e) { return value < e.first; });
    for (; p != v.end() && p->first < hi; ++p)
        if (visit(p->second)) return true;
    return false;
}

std::string actions_over_element(const tpen_fichier& f, const line_index& rows) {
    for (std::size_t i = 0; i < f.table_etapes.size(); ++i) {
        const tpen_etape& e = f.table_etapes[i];
        if (e.actions.empty()) continue;
        const action_rows r = rows_of_actions(e);
        // The boxes run from one cell right of the centre to `right`
        // sixtieths; a step's square reaches half a cell, a bar a third.
        const long right = 60L * e.x + action_boxes_right(f, e);
        element hit{0, -1};
        for (long y = static_cast<long>(e.y) + r.top; y <= static_cast<long>(e.y) + r.bottom; ++y) {
            const bool found = visit_between(rows, y, e.x, (right + 30) / 60 + 1, [&](element o) {
                const long x = o.kind == 0 ? f.table_etapes[static_cast<std::size_t>(o.index)].x
                                           : f.table_transitions[static_cast<std::size_t>(o.index)].x;
                if (60L * x - (o.kind == 0 ? 30 : 20) >= right) return false;
                hit = o;
                return true;
            });
            if (found)
                return "the actions of step " + e.nom_etape + " cover " + name_of(f, hit);
        }
    }
    return std::string();
}

// A rectangle in link units.
struct box {
    double left, top, right, bottom;
};

// Whether the segment from (x1, y1) to (x2, y2) enters the inside of the
// box (touching its edge is not entering it).
bool segment_enters_box(double x1, double y1, double x2, double y2, const box& b) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - b.left, b.right - x1, y1 - b.top, b.bottom - y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] <= 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    const double tm = (t0 + t1) / 2;
    const double mx = x1 + tm * dx, my = y1 + tm * dy;
    return mx > b.left && mx < b.right && my > b.top && my < b.bottom;
}

// A step's square: a cell wide around its centre (cx, cy), in link units.
box square_around(double cx, double cy) { return {cx - 10, cy - 10, cx + 10, cy + 10}; }

// Floor of a / b for b > 0.
long floor_div(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The first segment of a link's polyline that `passes` finds going through
// something, in words: `passes(sub-link, x1, y1, x2, y2)` names what the
// segment goes through, or gives an empty text.
template <class Passes>
std::string link_through(const tpen_fichier& f, Passes passes) {
    for (const lien_graphique& l : f.table_liens) {
        for (const lien_graphique_elem& e : l.liste_liens) {
            const std::vector<long>& c = e.ligne.coords;
            for (std::size_t k = 0; k + 3 < c.size(); k += 2) {
                const std::string what = passes(e, c[k], c[k + 1], c[k + 2], c[k + 3]);
                if (what.empty()) continue;
                const int t = l.convergence == code_jonction::convergence ? l.trans_aval() : l.trans_amont();
                const std::string whose =
                    valid_index(t, f.table_transitions.size()) ? " of " + name_of(f, {1, t}) : "";
                return "a link" + whose + " passes through " + what;
            }
        }
    }
    return std::string();
}

// Lines (rows or columns) whose cells, a cell wide around the line, the
// span from a to b reaches inside.
long first_line_reached(long a, long b) { return floor_div(std::min(a, b) + 10, 20); }
long last_line_reached(long a, long b) { return floor_div(std::max(a, b) + 9, 20); }

std::string link_through_step(const tpen_fichier& f) {
    line_index columns;
    for (std::size_t i = 0; i < f.table_etapes.size(); ++i)
        columns[f.table_etapes[i].x].push_back({f.table_etapes[i].y, {0, static_cast<int>(i)}});
    sort_lines(columns);
    return link_through(f, [&](const lien_graphique_elem& e, long x1, long y1, long x2, long y2) {
        // The sub-link's own step is where it ends.
        const int own = e.type_lien == code_element::etape ? e.ident : -1;
        const long lo = floor_div(std::min(y1, y2) - 10, 20);
        const long hi = floor_div(std::max(y1, y2) + 10, 20) + 1;
        const long last = last_line_reached(x1, x2);
        element hit{0, -1};
        for (auto col = columns.lower_bound(first_line_reached(x1, x2)); col != columns.end() && col->first <= last;
             ++col) {
            const bool found = visit_between(columns, col->first, lo, hi, [&](element o) {
                if (o.index == own) return false;
                const tpen_etape& s = f.table_etapes[static_cast<std::size_t>(o.index)];
                if (!segment_enters_box(x1, y1, x2, y2, square_around(20.0 * s.x, 20.0 * s.y))) return false;
                hit = o;
                return true;
            });
            if (found) return name_of(f, hit);
        }
        return std::string();
    });
}

// The block of a step's action list, in link units: from one cell right of
// the step's centre to the right edge of its boxes, over the rows of the
// actions and their conditions.
box actions_box(const tpen_fichier& f, const tpen_etape& e, const action_rows& r) {
    return {20.0 * (e.x + 1), 20.0 * (e.y + r.top) - 10, 20.0 * e.x + action_boxes_right(f, e) / 3.0,
            20.0 * (e.y + r.bottom) + 10};
}

std::string link_through_actions(const tpen_fichier& f) {
    // Each block under every row it covers, by its left edge.
    struct block {
        box b;
        int step;
    };
    std::map<long, std::vector<block>> rows;
    for (std::size_t i = 0; i < f.table_etapes.size(); ++i) {
        const tpen_etape& e = f.table_etapes[i];
        if (e.actions.empty()) continue;
        const action_rows r = rows_of_actions(e);
        const box b = actions_box(f, e, r);
        for (long y = static_cast<long>(e.y) + r.top; y <= static_cast<long>(e.y) + r.bottom; ++y)
            rows[y].push_back({b, static_cast<int>(i)});
    }
    for (auto& row : rows)
        std::sort(row.second.begin(), row.second.end(), [](const block& a, const block& b) {
            return a.b.left != b.b.left ? a.b.left < b.b.left : a.step < b.step;
        });
    return link_through(f, [&](const lien_graphique_elem&, long x1, long y1, long x2, long y2) {
        const double right = static_cast<double>(std::max(x1, x2)), left = static_cast<double>(std::min(x1, x2));
        const long last = last_line_reached(y1, y2);
        for (auto row = rows.lower_bound(first_line_reached(y1, y2)); row != rows.end() && row->first <= last; ++row)
            for (const block& k : row->second) {
                if (k.b.left >= right) break;
                if (k.b.right > left && segment_enters_box(x1, y1, x2, y2, k.b))
                    return "the actions of " + name_of(f, {0, k.step});
            }
        return std::string();
    });
}

// The element of kind o.kind and index o.index, in link units: a step's
// square, a transition's bar.
box element_box(const tpen_fichier& f, element o) {
    if (o.kind == 0) {
        const tpen_etape& s = f.table_etapes[static_cast<std::size_t>(o.index)];
        return square_around(20.0 * s.x, 20.0 * s.y);
    }
    const tpen_transition& t = f.table_transitions[static_cast<std::size_t>(o.index)];
    return {20.0 * t.x - 20.0 / 3, 20.0 * t.y - 20.0 / 12, 20.0 * t.x + 20.0 / 3, 20.0 * t.y + 20.0 / 12};
}

bool insides_meet(const box& a, const box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string receptivity_over_element(const tpen_fichier& f, const line_index& rows) {
    for (std::size_t i = 0; i < f.table_transitions.size(); ++i) {
        const tpen_transition& t = f.table_transitions[i];
        if (t.receptivite.empty()) continue;
        // The text runs along the transition's row from 3/4 of a cell right
        // of its centre (where the sheet starts it) to the end of its page
        // drawing, the wider one.
        const box text{20.0 * t.x + 15, 20.0 * t.y - 10, 20.0 * t.x + receptivity_right(t) / 3.0,
                       20.0 * t.y + 10};
        element hit{0, -1};
        const bool found = visit_between(rows, t.y, t.x, static_cast<long>(text.right / 20) + 2, [&](element o) {
            if (!insides_meet(text, element_box(f, o))) return false;
            hit = o;
            return true;
        });
        if (found) return "the receptivity of " + name_of(f, {1, static_cast<int>(i)}) + " covers " + name_of(f, hit);
    }
    return std::string();
}

std::string junction_bar_through_element(const tpen_fichier& f, const line_index& rows) {
    for (const lien_graphique& l : f.table_liens) {
        // Three sub-links or more meet on a double bar reaching half a cell
        // beyond its ends; two on a plain line between its ends.
        const bool double_bar = l.nombre_sousliens() > 2;
        const long x = l.mon_x(), level = niveau_barre(l), width = l.ma_largeur();
        if (l.nombre_sousliens() < 2 || (!double_bar && width <= 0)) continue;
        const double half = width / 2.0 + (double_bar ? 10 : 0), thick = double_bar ? 2.5 : 0;
        const box bar{x - half, level - thick, x + half, level + thick};
        // The elements the link joins meet it by its nature.
        const auto joined = [&](element o) {
            const int kind = o.kind == 0 ? code_element::etape : code_element::transition;
            return std::any_of(l.liste_liens.begin(), l.liste_liens.end(),
                               [&](const lien_graphique_elem& e) { return e.type_lien == kind && e.ident == o.index; });
        };
        element hit{0, -1};
        for (long row = floor_div(level - 20, 20); row <= floor_div(level + 20, 20); ++row) {
            const bool found = visit_between(rows, row, floor_div(x - width / 2, 20) - 2,
                                             floor_div(x + width / 2, 20) + 2, [&](element o) {
                                                 if (joined(o) || !insides_meet(bar, element_box(f, o))) return false;
                                                 hit = o;
                                                 return true;
                                             });
            if (!found) continue;
            const int t = l.convergence == code_jonction::convergence ? l.trans_aval() : l.trans_amont();
            const std::string whose =
                valid_index(t, f.table_transitions.size()) ? " of a link of " + name_of(f, {1, t}) : "";
            return "the junction bar" + whose + " passes through " + name_of(f, hit);
        }
    }
    return std::string();
}

}  // namespace

std::string placement_fault(const tpen_fichier& f) {
    std::string fault = shared_cell(f);
    if (!fault.empty()) return fault;
    const line_index rows = rows_of_elements(f);
    fault = actions_over_element(f, rows);
    if (fault.empty()) fault = link_through_step(f);
    if (fault.empty()) fault = link_through_actions(f);
    if (fault.empty()) fault = receptivity_over_element(f, rows);
    if (fault.empty()) fault = junction_bar_through_element(f, rows);
    return fault;
}

bool placement_unusable(const tpen_fichier& f) { return !placement_fault(f).empty(); }
