// The links of an arranged chart: each path runs down its nodes' columns,
// jogs on a track of the gap between two layers, and meets its link's
// junction on the junction's own track.
#include <algorithm>
#include <map>

#include "layout/arrangement.h"
#include "layout/tracks.h"

namespace layering {
namespace {

struct run_ref {
    int gap = 0;  // index in the gaps: layer r's gap below at r + 1
    int index = 0;
};

// How a connection's polyline runs from its junction to its step: down or
// up the columns cols, jogging on the runs between them.
struct route {
    std::vector<long> cols;
    std::vector<run_ref> runs;  // cols.size() - 1 of them
    bool up_from_junction = false;  // the first line leaves the junction upwards
};

class router {
public:
    router(const tpen_fichier& f, arrangement& a)
        : f(f), a(a), g(a.g), gaps(static_cast<std::size_t>(g.rank_count) + 1) {}

    std::vector<std::vector<std::vector<long>>> draw();

private:
    const tpen_fichier& f;
    arrangement& a;
    const graph& g;
    std::vector<std::vector<run>> gaps;
    std::vector<route> routes;
    std::vector<run_ref> junction_of_link;  // gap -1 when the link is not drawn
    // The junctions that the model's re-routing puts half-way between a
    // transition and its one step in the same column on the next layer,
    // whatever their track: that level must stay on the right side of the
    // other runs whose lines share the column.
    struct pinned_junction {
        run_ref junction;
        long column;
        bool convergence;
    };
    std::vector<pinned_junction> pinned;

    long col(int node) const { return a.column[static_cast<std::size_t>(node)]; }
    int rank(int node) const { return g.nodes[static_cast<std::size_t>(node)].rank; }

    run_ref add_run(int gap_rank, std::vector<long> up, std::vector<long> down) {
        run r;
        r.up = std::move(up);
        r.down = std::move(down);
        r.lo = r.hi = !r.up.empty() ? r.up.front() : r.down.front();
        for (long c : r.up) r.lo = std::min(r.lo, c), r.hi = std::max(r.hi, c);
        for (long c : r.down) r.lo = std::min(r.lo, c), r.hi = std::max(r.hi, c);
        std::vector<run>& gap = gaps[static_cast<std::size_t>(gap_rank + 1)];
        gap.push_back(std::move(r));
        return {gap_rank + 1, static_cast<int>(gap.size()) - 1};
    }
    // A jog between a node and the node one layer below it.
    run_ref jog(int upper, int lower) { return add_run(rank(upper), {col(upper)}, {col(lower)}); }

    void plan_route(const connection& c, route& r);
    void plan_junction(std::size_t k);
    const run& run_of(run_ref ref) const {
        return gaps[static_cast<std::size_t>(ref.gap)][static_cast<std::size_t>(ref.index)];
    }
    long track_row(run_ref ref) const {
        return a.first_track_row[static_cast<std::size_t>(ref.gap)] + run_of(ref).track;
    }
    void place_rows();
    void pad_gap(int gap, long upper, long first, long lower, long& before, long& after) const;
    std::vector<long> polyline(const route& r, long junction_row, long element_row) const;
};

void router::plan_route(const connection& c, route& r) {
    const int s = g.id_etape(c.etape);
    const std::vector<int>& d = c.relais;
    if (!c.back) {
        // Down the chart: the path's nodes from top to bottom.
        std::vector<int> nodes;
        if (c.convergence) nodes.push_back(s);
        nodes.insert(nodes.end(), d.begin(), d.end());
        if (!c.convergence) nodes.push_back(s);
        std::vector<run_ref> jogs;
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) jogs.push_back(jog(nodes[i], nodes[i + 1]));
        if (c.convergence) {
            std::reverse(nodes.begin(), nodes.end());
            std::reverse(jogs.begin(), jogs.end());
        }
        for (int v : nodes) r.cols.push_back(col(v));
        r.runs = jogs;
        r.up_from_junction = c.convergence;
        return;
    }
    // Back up the chart along the lane d (ordered by layer), then across to
    // the step: above it when the step follows the transition, below it
    // when the step leads to it. A lane round the outside is one column.
    if (c.outside) {
        const long lane = a.lane_column[static_cast<std::size_t>(&c - g.connections.data())];
        r.cols = {lane, col(s)};
        r.runs = {c.convergence ? add_run(rank(s), {lane, col(s)}, {}) : add_run(rank(s) - 1, {}, {lane, col(s)})};
        r.up_from_junction = !c.convergence;
        return;
    }
    std::vector<run_ref> jogs;
    for (std::size_t i = 0; i + 1 < d.size(); ++i) jogs.push_back(jog(d[i], d[i + 1]));
    std::vector<int> lane(d.begin(), d.end());
    if (!c.convergence) {
        std::reverse(lane.begin(), lane.end());
        std::reverse(jogs.begin(), jogs.end());
        jogs.push_back(add_run(rank(s) - 1, {}, {col(d.front()), col(s)}));
    } else {
        jogs.push_back(add_run(rank(s), {col(d.back()), col(s)}, {}));
    }
    for (int v : lane) r.cols.push_back(col(v));
    r.cols.push_back(col(s));
    r.runs = jogs;
    r.up_from_junction = !c.convergence;
}

void router::plan_junction(std::size_t k) {
    const lien_graphique& l = f.table_liens[k];
    const bool conv = l.convergence == code_jonction::convergence;
    const int t = conv ? l.trans_aval() : l.trans_amont();
    if (t < 0 || t >= g.nb_transitions) return;
    std::vector<long> up, down;
    const long ct = col(g.id_transition(t));
    (conv ? down : up).push_back(ct);
    for (const lien_graphique_elem& e : l.liste_liens) {
        if (e.type_lien == code_element::transition) continue;
        const auto it = g.connection_of.find(std::make_tuple(conv, t, e.ident));
        if (it == g.connection_of.end()) continue;
        const route& r = routes[static_cast<std::size_t>(it->second)];
        (r.up_from_junction ? up : down).push_back(r.cols.front());
    }
    const int tr = rank(g.id_transition(t));
    junction_of_link[k] = add_run(conv ? tr - 1 : tr, up, down);
    const tpen_transition& transition = f.table_transitions[static_cast<std::size_t>(t)];
    const ensemble_indices& steps = conv ? transition.etapes_amont : transition.etapes_aval;
    if (steps.size() != 1) return;
    const int s = *steps.begin();
    if (s >= 0 && s < g.nb_etapes && col(g.id_etape(s)) == ct && rank(g.id_etape(s)) == (conv ? tr - 1 : tr + 1))
        pinned.push_back({junction_of_link[k], ct, conv});
}

// Rows to add in a gap, above its tracks and below them, so that every
// junction pinned half-way between the layers lies below the runs with a
// line up its column (a link from the same step that turns off, which
// would otherwise run along the transition's line) and above the runs with
// a line down its column (a link into the same step). `first` is the row of
// the gap's first track, `upper` and `lower` the rows of the layers.
void router::pad_gap(int gap, long upper, long first, long lower, long& before, long& after) const {
    before = after = 0;
    const std::vector<run>& runs = gaps[static_cast<std::size_t>(gap)];
    const auto crossing = [&runs](const pinned_junction& p, bool down, const auto& each) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::vector<long>& lines = down ? runs[i].down : runs[i].up;
            if (static_cast<int>(i) != p.junction.index && std::find(lines.begin(), lines.end(), p.column) != lines.end())
                each(runs[i]);
        }
    };
    // The junction's level is (upper + lower) / 2: rows added above the
    // tracks move the tracks by one and the level by a half.
    for (const pinned_junction& p : pinned)
        if (p.junction.gap == gap && !p.convergence)
            crossing(p, true, [&](const run& r) {
                before = std::max(before, upper + lower - 2 * (first + r.track_of_down()));
            });
    for (const pinned_junction& p : pinned)
        if (p.junction.gap == gap && p.convergence)
            crossing(p, false, [&](const run& r) {
                after = std::max(after, 2 * (first + before + r.track_of_up()) - upper - (lower + before));
            });
}

void router::place_rows() {
    const int layers = g.rank_count;
    a.row.assign(static_cast<std::size_t>(layers), 0);
    a.first_track_row.assign(static_cast<std::size_t>(layers) + 1, 0);
    a.track_count.assign(static_cast<std::size_t>(layers) + 1, 0);
    // The columns of the steps of each layer, for the tracks of the gap above.
    std::vector<std::vector<long>> steps_of(static_cast<std::size_t>(layers));
    for (int s = 0; s < g.nb_etapes; ++s) steps_of[static_cast<std::size_t>(rank(s))].push_back(col(s));
    for (auto& v : steps_of) std::sort(v.begin(), v.end());
    static const std::vector<long> none;
    long p = 1;  // the last row used
    for (int gap = 0; gap <= layers; ++gap) {
        if (gap > 0) {
            const int r = gap - 1;
            a.row[static_cast<std::size_t>(r)] = p + 1 + a.above[static_cast<std::size_t>(r)];
            p = a.row[static_cast<std::size_t>(r)] + a.below[static_cast<std::size_t>(r)];
        }
        const std::vector<long>& below = gap < layers ? steps_of[static_cast<std::size_t>(gap)] : none;
        const int tracks = assign_tracks(gaps[static_cast<std::size_t>(gap)], below);
        // Layers are always a track apart, so that an element's line to the
        // next layer has a junction between them.
        const int height = (gap > 0 && gap < layers) ? std::max(tracks, 1) : tracks;
        long before = 0, after = 0;
        if (gap > 0 && gap < layers)
            pad_gap(gap, a.row[static_cast<std::size_t>(gap - 1)], p + 1,
                    p + height + 1 + a.above[static_cast<std::size_t>(gap)], before, after);
        a.first_track_row[static_cast<std::size_t>(gap)] = p + 1 + before;
        a.track_count[static_cast<std::size_t>(gap)] = tracks;
        p += before + height + after;
    }
}

// The points of a route from (cols[0], junction row) to the element, with
// repeated and straight-through points dropped.
std::vector<long> router::polyline(const route& r, long junction_row, long element_row) const {
    std::vector<long> pts = {r.cols.front(), junction_row};
    for (std::size_t j = 0; j < r.runs.size(); ++j) {
        const run& jog = run_of(r.runs[j]);
        const long y = track_row(r.runs[j]);
        if (!jog.bent) {
            pts.insert(pts.end(), {r.cols[j], y, r.cols[j + 1], y});
            continue;
        }
        // Along the upper track from the line up, down (or up) the bend,
        // along the lower track to the line down.
        const long lower = y - jog.track + jog.lower_track;
        const bool downwards = r.cols[j] == jog.up[0];
        const long y1 = downwards ? y : lower, y2 = downwards ? lower : y;
        pts.insert(pts.end(), {r.cols[j], y1, jog.bend, y1, jog.bend, y2, r.cols[j + 1], y2});
    }
    pts.insert(pts.end(), {r.cols.back(), element_row});
    std::vector<long> out;
    for (std::size_t i = 0; i < pts.size(); i += 2) {
        const long x = pts[i], y = pts[i + 1];
        const std::size_t n = out.size();
        if (n >= 2 && out[n - 2] == x && out[n - 1] == y) continue;
        if (n >= 4 && ((out[n - 4] == out[n - 2] && out[n - 2] == x) || (out[n - 3] == out[n - 1] && out[n - 1] == y))) {
            out[n - 2] = x;
            out[n - 1] = y;
            continue;
        }
        out.push_back(x);
        out.push_back(y);
    }
    if (out.size() == 2) out.insert(out.end(), {out[0], out[1]});
    for (long& v : out) v *= 20;
    return out;
}

std::vector<std::vector<std::vector<long>>> router::draw() {
    routes.resize(g.connections.size());
    for (std::size_t k = 0; k < g.connections.size(); ++k) plan_route(g.connections[k], routes[k]);
    junction_of_link.assign(f.table_liens.size(), run_ref{-1, 0});
    for (std::size_t k = 0; k < f.table_liens.size(); ++k) plan_junction(k);
    place_rows();

    std::vector<std::vector<std::vector<long>>> lines(f.table_liens.size());
    for (std::size_t k = 0; k < f.table_liens.size(); ++k) {
        const lien_graphique& l = f.table_liens[k];
        lines[k].resize(l.liste_liens.size());
        if (junction_of_link[k].gap < 0) continue;
        const bool conv = l.convergence == code_jonction::convergence;
        const int t = conv ? l.trans_aval() : l.trans_amont();
        const long junction = track_row(junction_of_link[k]);
        for (std::size_t i = 0; i < l.liste_liens.size(); ++i) {
            const lien_graphique_elem& e = l.liste_liens[i];
            if (e.type_lien == code_element::transition) {
                if (e.ident != t) continue;
                const int v = g.id_transition(t);
                lines[k][i] = {20 * col(v), 20 * junction, 20 * col(v),
                               20 * a.row[static_cast<std::size_t>(rank(v))]};
                continue;
            }
            const auto it = g.connection_of.find(std::make_tuple(conv, t, e.ident));
            if (it == g.connection_of.end()) continue;
            lines[k][i] = polyline(routes[static_cast<std::size_t>(it->second)], junction,
                                   a.row[static_cast<std::size_t>(rank(g.id_etape(e.ident)))]);
        }
    }
    return lines;
}

}  // namespace

std::vector<std::vector<std::vector<long>>> route_links(const tpen_fichier& f, arrangement& a) {
    return router(f, a).draw();
}

}  // namespace layering
