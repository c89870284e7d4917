// Layers of a chart: which connections lead back, the rank of every
// element, and the relays of every path.
#include "layout/layered_graph.h"

#include <algorithm>
#include <utility>

namespace layering {
namespace {

bool initial(const tpen_etape& e) { return code_etape::initiale(e.type_etape); }

// Adds a connection unless the chart already gave it.
void add_connection(graph& g, bool convergence, int t, int s) {
    const auto key = std::make_tuple(convergence, t, s);
    if (g.connection_of.count(key)) return;
    g.connection_of.emplace(key, static_cast<int>(g.connections.size()));
    connection c;
    c.convergence = convergence;
    c.transition = t;
    c.etape = s;
    g.connections.push_back(c);
}

void collect_connections(const tpen_fichier& f, graph& g) {
    const int ns = g.nb_etapes, nt = g.nb_transitions;
    for (const lien_graphique& l : f.table_liens) {
        const bool conv = l.convergence == code_jonction::convergence;
        const int t = conv ? l.trans_aval() : l.trans_amont();
        if (t < 0 || t >= nt) continue;
        for (const lien_graphique_elem& e : l.liste_liens)
            if (e.type_lien == code_element::etape && e.ident >= 0 && e.ident < ns) add_connection(g, conv, t, e.ident);
    }
    for (int t = 0; t < nt; ++t) {
        const tpen_transition& tr = f.table_transitions[static_cast<std::size_t>(t)];
        for (int s : tr.etapes_amont)
            if (s >= 0 && s < ns) add_connection(g, true, t, s);
        for (int s : tr.etapes_aval)
            if (s >= 0 && s < ns) add_connection(g, false, t, s);
    }
}

struct arc {
    int to;
    int connection;
};

// Depth-first search from the initial steps, then from the elements nothing
// leads to, then from the rest in table order: a connection to an element
// on the search's path closes a loop and leads back. Iterative, for charts
// of any depth.
void mark_back_connections(const tpen_fichier& f, graph& g,
                           const std::vector<std::vector<arc>>& out) {
    const int n = g.nb_etapes + g.nb_transitions;
    std::vector<char> state(static_cast<std::size_t>(n), 0);  // 0 new, 1 on the path, 2 done
    std::vector<char> has_in(static_cast<std::size_t>(n), 0);
    for (int v = 0; v < n; ++v)
        for (const arc& a : out[static_cast<std::size_t>(v)]) has_in[static_cast<std::size_t>(a.to)] = 1;

    std::vector<int> roots;
    for (int s = 0; s < g.nb_etapes; ++s)
        if (initial(f.table_etapes[static_cast<std::size_t>(s)])) roots.push_back(s);
    for (int v = 0; v < n; ++v)
        if (!has_in[static_cast<std::size_t>(v)]) roots.push_back(v);
    for (int v = 0; v < n; ++v) roots.push_back(v);

    std::vector<std::pair<int, std::size_t>> stack;
    for (int root : roots) {
        if (state[static_cast<std::size_t>(root)]) continue;
        state[static_cast<std::size_t>(root)] = 1;
        stack.push_back({root, 0});
        while (!stack.empty()) {
            auto& top = stack.back();
            const std::vector<arc>& arcs = out[static_cast<std::size_t>(top.first)];
            if (top.second == arcs.size()) {
                state[static_cast<std::size_t>(top.first)] = 2;
                stack.pop_back();
                continue;
            }
            const arc a = arcs[top.second++];
            connection& c = g.connections[static_cast<std::size_t>(a.connection)];
            const bool into_initial = a.to < g.nb_etapes && initial(f.table_etapes[static_cast<std::size_t>(a.to)]);
            const char st = state[static_cast<std::size_t>(a.to)];
            if (st == 1 || into_initial) {
                c.back = true;
            } else if (st == 0) {
                state[static_cast<std::size_t>(a.to)] = 1;
                stack.push_back({a.to, 0});
            }
        }
    }
}

// Longest path from the elements nothing leads to, over the connections
// that lead down.
void rank_elements(graph& g, const std::vector<std::vector<arc>>& out) {
    const int n = g.nb_etapes + g.nb_transitions;
    std::vector<int> in(static_cast<std::size_t>(n), 0);
    for (int v = 0; v < n; ++v)
        for (const arc& a : out[static_cast<std::size_t>(v)])
            if (!g.connections[static_cast<std::size_t>(a.connection)].back) ++in[static_cast<std::size_t>(a.to)];
    std::vector<int> ready;
    for (int v = n - 1; v >= 0; --v)
        if (in[static_cast<std::size_t>(v)] == 0) ready.push_back(v);
    while (!ready.empty()) {
        const int v = ready.back();
        ready.pop_back();
        const int r = g.nodes[static_cast<std::size_t>(v)].rank;
        g.rank_count = std::max(g.rank_count, r + 1);
        for (const arc& a : out[static_cast<std::size_t>(v)]) {
            if (g.connections[static_cast<std::size_t>(a.connection)].back) continue;
            node& w = g.nodes[static_cast<std::size_t>(a.to)];
            w.rank = std::max(w.rank, r + 1);
            if (--in[static_cast<std::size_t>(a.to)] == 0) ready.push_back(a.to);
        }
    }
}

// Lanes over more layers than this go round the outside.
const int longest_lane_beside = 6;

// Relays: a connection down the chart gets one on every layer strictly
// between its ends; a connection back up gets one on every layer from its
// upper end's to its lower end's, beside them.
void add_relays(graph& g) {
    for (connection& c : g.connections) {
        const int s = g.id_etape(c.etape), t = g.id_transition(c.transition);
        const int from = c.convergence ? s : t, to = c.convergence ? t : s;
        const int rf = g.nodes[static_cast<std::size_t>(from)].rank;
        const int rt = g.nodes[static_cast<std::size_t>(to)].rank;
        int first, last;
        if (c.back) {
            first = c.first_rank = std::min(rf, rt);
            last = c.last_rank = std::max(rf, rt);
            c.outside = last - first + 1 > longest_lane_beside;
            if (c.outside) continue;
        } else {
            first = rf + 1;
            last = rt - 1;
        }
        for (int r = first; r <= last; ++r) {
            node d;
            d.rank = r;
            c.relais.push_back(static_cast<int>(g.nodes.size()));
            g.nodes.push_back(d);
        }
    }
}

}  // namespace

std::vector<path_step> path_steps(const graph& g) {
    std::vector<path_step> steps;
    for (const connection& c : g.connections) {
        const int s = g.id_etape(c.etape), t = g.id_transition(c.transition);
        const std::vector<int>& r = c.relais;
        if (!c.back) {
            // Relays pulled straight harder than elements, as dot does with
            // the chains it makes of long edges.
            int previous = c.convergence ? s : t;
            for (std::size_t k = 0; k < r.size(); ++k) {
                steps.push_back({previous, r[k], k == 0 ? 2 : 8});
                previous = r[k];
            }
            steps.push_back({previous, c.convergence ? t : s, r.empty() ? 4 : 2});
            continue;
        }
        for (std::size_t k = 1; k < r.size(); ++k) steps.push_back({r[k - 1], r[k], 8});
        if (r.size() > 1) {
            steps.push_back({c.convergence ? t : s, r[1], 1});
            steps.push_back({r[r.size() - 2], c.convergence ? s : t, 1});
        }
    }
    return steps;
}

graph build(const tpen_fichier& f) {
    graph g;
    g.nb_etapes = static_cast<int>(f.table_etapes.size());
    g.nb_transitions = static_cast<int>(f.table_transitions.size());
    g.nodes.resize(static_cast<std::size_t>(g.nb_etapes + g.nb_transitions));
    for (int s = 0; s < g.nb_etapes; ++s) g.nodes[static_cast<std::size_t>(s)] = {kind::etape, s, 0};
    for (int t = 0; t < g.nb_transitions; ++t)
        g.nodes[static_cast<std::size_t>(g.id_transition(t))] = {kind::transition, t, 0};

    collect_connections(f, g);
    // Arcs in connection order, so that the search is the same every time.
    std::vector<std::vector<arc>> out(static_cast<std::size_t>(g.nb_etapes + g.nb_transitions));
    for (std::size_t k = 0; k < g.connections.size(); ++k) {
        const connection& c = g.connections[k];
        const int s = g.id_etape(c.etape), t = g.id_transition(c.transition);
        if (c.convergence)
            out[static_cast<std::size_t>(s)].push_back({t, static_cast<int>(k)});
        else
            out[static_cast<std::size_t>(t)].push_back({s, static_cast<int>(k)});
    }
    for (auto& arcs : out)
        std::stable_sort(arcs.begin(), arcs.end(), [](const arc& a, const arc& b) { return a.to < b.to; });
    mark_back_connections(f, g, out);
    rank_elements(g, out);
    add_relays(g);
    return g;
}

}  // namespace layering
