// Arranging a chart: layers, dot's placement snapped to columns, rows, the
// links, and the changes written through the chart's journal.
#include "layout/arrange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "layout/arrangement.h"
#include "layout/dot_columns.h"
#include "layout/element_room.h"

namespace layering {
namespace {

// An element's box reaches two columns left of it (a transition's number)
// and as far right as its texts, two columns at least.
const int element_left = 2;
const int least_right = 2;

void measure_rooms(const tpen_fichier& f, arrangement& a) {
    const graph& g = a.g;
    a.left.assign(g.nodes.size(), 0);
    a.right.assign(g.nodes.size(), 0);
    a.above.assign(static_cast<std::size_t>(g.rank_count), 0);
    a.below.assign(static_cast<std::size_t>(g.rank_count), 0);
    for (std::size_t v = 0; v < g.nodes.size(); ++v) {
        const node& n = g.nodes[v];
        if (n.k == kind::relais) continue;
        const element_room room =
            n.k == kind::etape ? room_of_step(f, f.table_etapes[static_cast<std::size_t>(n.index)])
                               : room_of_transition(f.table_transitions[static_cast<std::size_t>(n.index)]);
        a.left[v] = element_left;
        a.right[v] = std::max(least_right, room.right);
        int& above = a.above[static_cast<std::size_t>(n.rank)];
        int& below = a.below[static_cast<std::size_t>(n.rank)];
        above = std::max(above, room.above);
        below = std::max(below, room.below);
    }
}

// Each layer in dot's order, its nodes on columns: layer by layer from the
// top, each node as near as it can be to the middle of the nodes that lead
// to it (a sequence runs straight down, branches spread evenly below their
// divergence, a convergence comes under the middle of its branches), each
// box clear of its neighbours'; then the chart moved so that its leftmost
// box starts at column 1.
void place_columns(arrangement& a, const std::vector<int>& order) {
    const graph& g = a.g;
    std::vector<std::vector<int>> layers(static_cast<std::size_t>(g.rank_count));
    for (std::size_t v = 0; v < g.nodes.size(); ++v)
        layers[static_cast<std::size_t>(g.nodes[v].rank)].push_back(static_cast<int>(v));
    std::vector<std::vector<int>> before(g.nodes.size());
    for (const path_step& p : path_steps(g)) before[static_cast<std::size_t>(p.to)].push_back(p.from);
    a.column.assign(g.nodes.size(), 0);
    for (auto& layer : layers) {
        std::stable_sort(layer.begin(), layer.end(), [&order](int p, int q) {
            return order[static_cast<std::size_t>(p)] < order[static_cast<std::size_t>(q)];
        });
        // Then by the middle of what leads to each node, so that two paths
        // between the same two layers never cross (their runs could not be
        // put one above the other); a node nothing leads to keeps its place
        // after its left neighbour.
        {
            std::vector<std::pair<double, int>> keyed;
            double key = -1e300;
            for (int v : layer) {
                const std::vector<int>& b = before[static_cast<std::size_t>(v)];
                if (!b.empty()) {
                    double sum = 0;
                    for (int u : b) sum += static_cast<double>(a.column[static_cast<std::size_t>(u)]);
                    key = sum / static_cast<double>(b.size());
                }
                keyed.push_back({key, v});
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const std::pair<double, int>& p, const std::pair<double, int>& q) { return p.first < q.first; });
            for (std::size_t i = 0; i < layer.size(); ++i) layer[i] = keyed[i].second;
        }
        const std::size_t n = layer.size();
        std::vector<long> wish(n), left(n), right(n);
        // A node nothing leads to wishes to be next to the one before it.
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t v = static_cast<std::size_t>(layer[i]);
            const std::vector<int>& b = before[v];
            long sum = 0;
            for (int u : b) sum += a.column[static_cast<std::size_t>(u)];
            wish[i] = b.empty() ? (i == 0 ? 0 : wish[i - 1] + a.right[static_cast<std::size_t>(layer[i - 1])] + a.left[v] + 1)
                                : static_cast<long>(std::floor(static_cast<double>(sum) / static_cast<double>(b.size()) + 0.5));
        }
        const auto gap = [&](std::size_t i) {  // least distance from node i - 1 to node i
            return a.right[static_cast<std::size_t>(layer[i - 1])] + a.left[static_cast<std::size_t>(layer[i])] + 1;
        };
        // Packed to the right of their wishes, packed to the left, and the
        // middle of both, which keeps every box clear.
        for (std::size_t i = 0; i < n; ++i) left[i] = i == 0 ? wish[i] : std::max(wish[i], left[i - 1] + gap(i));
        for (std::size_t i = n; i-- > 0;) right[i] = i + 1 == n ? wish[i] : std::min(wish[i], right[i + 1] - gap(i + 1));
        for (std::size_t i = 0; i < n; ++i)
            a.column[static_cast<std::size_t>(layer[i])] =
                static_cast<long>(std::floor(static_cast<double>(left[i] + right[i]) / 2));
    }
    long leftmost = std::numeric_limits<long>::max();
    for (std::size_t v = 0; v < g.nodes.size(); ++v) leftmost = std::min(leftmost, a.column[v] - a.left[v]);
    for (long& c : a.column) c += 1 - leftmost;
}

// Each lane beside the elements straightened where it can be: its relays
// all moved to the column of its rightmost one, on every layer where that
// column is clear of the next box to the right, so that the lane runs up
// in one line instead of jogging from layer to layer.
void straighten_lanes(arrangement& a) {
    const graph& g = a.g;
    std::vector<std::vector<int>> on_rank(static_cast<std::size_t>(g.rank_count));
    for (std::size_t v = 0; v < g.nodes.size(); ++v)
        on_rank[static_cast<std::size_t>(g.nodes[v].rank)].push_back(static_cast<int>(v));
    const auto clear = [&a, &g, &on_rank](int relay, long target) {
        const long from = a.column[static_cast<std::size_t>(relay)];
        for (int n : on_rank[static_cast<std::size_t>(g.nodes[static_cast<std::size_t>(relay)].rank)]) {
            const long c = a.column[static_cast<std::size_t>(n)];
            if (n != relay && c >= from && c - a.left[static_cast<std::size_t>(n)] - 1 < target) return false;
        }
        return true;
    };
    for (const connection& c : g.connections) {
        if (!c.back || c.outside || c.relais.empty()) continue;
        long target = a.column[static_cast<std::size_t>(c.relais.front())];
        for (int r : c.relais) target = std::max(target, a.column[static_cast<std::size_t>(r)]);
        if (!std::all_of(c.relais.begin(), c.relais.end(), [&](int r) { return clear(r, target); })) continue;
        for (int r : c.relais) a.column[static_cast<std::size_t>(r)] = target;
    }
}

// The lanes that go round the outside, shortest first, each one column left
// of everything on the layers it passes (elements and the lanes placed
// before it).
void place_outside_lanes(arrangement& a) {
    const graph& g = a.g;
    const long far = std::numeric_limits<long>::max();
    std::vector<long> contour(static_cast<std::size_t>(g.rank_count), far);
    for (std::size_t v = 0; v < g.nodes.size(); ++v) {
        long& c = contour[static_cast<std::size_t>(g.nodes[v].rank)];
        c = std::min(c, a.column[v] - a.left[v]);
    }
    std::vector<int> lanes;
    for (std::size_t k = 0; k < g.connections.size(); ++k)
        if (g.connections[k].outside) lanes.push_back(static_cast<int>(k));
    const auto span = [&g](int k) {
        const connection& c = g.connections[static_cast<std::size_t>(k)];
        return c.last_rank - c.first_rank;
    };
    std::stable_sort(lanes.begin(), lanes.end(), [&](int p, int q) { return span(p) < span(q); });
    a.lane_column.assign(g.connections.size(), 0);
    long leftmost = 1;
    for (int k : lanes) {
        const connection& c = g.connections[static_cast<std::size_t>(k)];
        long col = far;
        for (int r = c.first_rank; r <= c.last_rank; ++r) col = std::min(col, contour[static_cast<std::size_t>(r)]);
        col = (col == far ? 1 : col) - 1;
        for (int r = c.first_rank; r <= c.last_rank; ++r) contour[static_cast<std::size_t>(r)] = col;
        a.lane_column[static_cast<std::size_t>(k)] = col;
        leftmost = std::min(leftmost, col);
    }
    // Everything moves right so that the leftmost lane is on column 1.
    for (long& c : a.column) c += 1 - leftmost;
    for (long& c : a.lane_column) c += 1 - leftmost;
}

// Writes what changed through the chart's journal.
void apply(tpen_fichier& f, const arrangement& a, const std::vector<std::vector<std::vector<long>>>& lines) {
    const graph& g = a.g;
    for (int v = 0; v < g.nb_etapes + g.nb_transitions; ++v) {
        const node& n = g.nodes[static_cast<std::size_t>(v)];
        const int x = static_cast<int>(a.column[static_cast<std::size_t>(v)]);
        const int y = static_cast<int>(a.row[static_cast<std::size_t>(n.rank)]);
        const bool step = n.k == kind::etape;
        int& ex = step ? f.table_etapes[static_cast<std::size_t>(n.index)].x
                       : f.table_transitions[static_cast<std::size_t>(n.index)].x;
        int& ey = step ? f.table_etapes[static_cast<std::size_t>(n.index)].y
                       : f.table_transitions[static_cast<std::size_t>(n.index)].y;
        if (ex == x && ey == y) continue;
        if (f.journal())
            f.journal()->avant_deplacement(step ? table_graphe::etapes : table_graphe::transitions, n.index);
        ex = x;
        ey = y;
    }
    for (std::size_t k = 0; k < f.table_liens.size(); ++k) {
        lien_graphique l = f.table_liens[k];
        for (std::size_t i = 0; i < l.liste_liens.size(); ++i)
            if (!lines[k][i].empty()) l.liste_liens[i].ligne.coords = lines[k][i];
        if (!(l == f.table_liens[k])) f.lien_a_modifier(static_cast<int>(k)) = std::move(l);
    }
}

}  // namespace
}  // namespace layering

bool arrange_chart(tpen_fichier& f) {
    using namespace layering;
    arrangement a;
    a.g = build(f);
    measure_rooms(f, a);
    std::vector<int> order;
    if (!a.g.nodes.empty() && !dot_order(a.g, order)) return false;
    place_columns(a, order);
    straighten_lanes(a);
    place_outside_lanes(a);
    const auto lines = route_links(f, a);
    apply(f, a, lines);
    f.update_deplacements_liens();
    return true;
}
