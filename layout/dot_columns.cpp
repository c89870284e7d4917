// The graph handed to dot: every path a chain of edges from layer to layer,
// so that dot's layers are ours and it orders the nodes of each.
#include "layout/dot_columns.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <string>
#include <utility>

namespace layering {
namespace {

// Graphviz writes its warnings and errors to the standard error stream by
// itself; the layout keeps them away, and tells of a failure by its result.
int drop_message(char*) { return 0; }

class silenced {
public:
    silenced() : level(agseterr(AGMAX)), previous(agseterrf(drop_message)) {}
    ~silenced() {
        agseterrf(previous);
        agseterr(level);
    }
    silenced(const silenced&) = delete;
    silenced& operator=(const silenced&) = delete;

private:
    agerrlevel_t level;
    agusererrf previous;
};

void set_attribute(Agraph_t* g, int kind, const char* name, const std::string& value) {
    agattr(g, kind, const_cast<char*>(name), const_cast<char*>(value.c_str()));
}

void add_edge(Agraph_t* g, Agnode_t* from, Agnode_t* to, int weight, Agsym_t* w) {
    Agedge_t* e = agedge(g, from, to, nullptr, 1);
    if (weight != 1) agxset(e, w, const_cast<char*>(std::to_string(weight).c_str()));
}

// Orders the nodes of layers first to last (inclusive) with one run of dot.
// The layer above the slice, already ordered, comes in too, held in its
// order by edges along it, so that the slice follows on without crossings.
// A spine of one extra node per layer leads to every node whose path comes
// from an earlier layer, so that dot's layers are the graph's.
bool order_slice(GVC_t* gvc, const graph& g, const std::vector<std::vector<int>>& layers,
                 const std::vector<path_step>& steps, int first, int last, std::vector<int>& order) {
    const bool order_known = first > 0;
    if (order_known) --first;
    Agraph_t* dg = agopen(const_cast<char*>("chart"), Agdirected, nullptr);
    // Small boxes without labels; dot stops once it has ordered the layers:
    // its own placement of the nodes takes time that grows much faster than
    // the chart.
    set_attribute(dg, AGRAPH, "splines", "none");
    set_attribute(dg, AGRAPH, "nslimit1", "0");
    set_attribute(dg, AGRAPH, "phase", "2");
    set_attribute(dg, AGNODE, "shape", "box");
    set_attribute(dg, AGNODE, "fixedsize", "true");
    set_attribute(dg, AGNODE, "label", "");
    set_attribute(dg, AGNODE, "height", "0.2");
    set_attribute(dg, AGNODE, "width", "0.2");
    Agsym_t* weight = agattr(dg, AGEDGE, const_cast<char*>("weight"), const_cast<char*>("1"));
    Agsym_t* constraint = agattr(dg, AGEDGE, const_cast<char*>("constraint"), const_cast<char*>("true"));

    // The slice's nodes; `led` marks those a path step leads to.
    std::vector<Agnode_t*> n(g.nodes.size(), nullptr);
    std::vector<char> led(g.nodes.size(), 0);
    for (int r = first; r <= last; ++r)
        for (int v : layers[static_cast<std::size_t>(r)]) n[static_cast<std::size_t>(v)] = agnode(dg, nullptr, 1);
    for (const path_step& p : steps) {
        Agnode_t* from = n[static_cast<std::size_t>(p.from)];
        Agnode_t* to = n[static_cast<std::size_t>(p.to)];
        if (from == nullptr || to == nullptr) continue;
        add_edge(dg, from, to, p.weight, weight);
        led[static_cast<std::size_t>(p.to)] = 1;
    }
    if (order_known) {
        // The layer above, in its order, chained left to right by edges
        // that do not bind the layers.
        std::vector<int> above = layers[static_cast<std::size_t>(first)];
        std::stable_sort(above.begin(), above.end(), [&order](int p, int q) {
            return order[static_cast<std::size_t>(p)] < order[static_cast<std::size_t>(q)];
        });
        for (std::size_t i = 1; i < above.size(); ++i) {
            Agedge_t* e = agedge(dg, n[static_cast<std::size_t>(above[i - 1])],
                                 n[static_cast<std::size_t>(above[i])], nullptr, 1);
            agxset(e, constraint, const_cast<char*>("false"));
        }
    }
    std::vector<Agnode_t*> spine;
    for (int r = first; r <= last; ++r) {
        spine.push_back(agnode(dg, nullptr, 1));
        if (r > first) add_edge(dg, spine[spine.size() - 2], spine.back(), 1, weight);
        if (r == first) continue;
        for (int v : layers[static_cast<std::size_t>(r)])
            if (!led[static_cast<std::size_t>(v)]) add_edge(dg, spine[spine.size() - 2], n[static_cast<std::size_t>(v)], 1, weight);
    }
    const bool laid_out = gvLayout(gvc, dg, "dot") == 0;
    if (laid_out) {
        for (int r = order_known ? first + 1 : first; r <= last; ++r)
            for (int v : layers[static_cast<std::size_t>(r)])
                order[static_cast<std::size_t>(v)] = ND_order(n[static_cast<std::size_t>(v)]);
        gvFreeLayout(gvc, dg);
    }
    agclose(dg);
    return laid_out;
}

}  // namespace

bool dot_order(const graph& g, std::vector<int>& order) {
    const silenced quiet;
    GVC_t* gvc = gvContext();
    if (gvc == nullptr) return false;
    std::vector<std::vector<int>> layers(static_cast<std::size_t>(g.rank_count));
    for (std::size_t v = 0; v < g.nodes.size(); ++v)
        layers[static_cast<std::size_t>(g.nodes[v].rank)].push_back(static_cast<int>(v));
    const std::vector<path_step> steps = path_steps(g);
    // dot's time grows much faster than the graph: a large chart is ordered
    // in slices of consecutive layers.
    const std::size_t slice = 200;
    std::vector<int> result(g.nodes.size(), 0);
    bool done = true;
    for (int first = 0; first < g.rank_count && done;) {
        int last = first;
        std::size_t nodes = layers[static_cast<std::size_t>(first)].size();
        while (last + 1 < g.rank_count && nodes + layers[static_cast<std::size_t>(last + 1)].size() <= slice)
            nodes += layers[static_cast<std::size_t>(++last)].size();
        done = order_slice(gvc, g, layers, steps, first, last, result);
        first = last + 1;
    }
    gvFreeContext(gvc);
    if (done) order = std::move(result);
    return done;
}

}  // namespace layering
