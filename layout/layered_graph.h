// The chart as a layered graph: every step and transition a node on a
// layer (rank), every connection between a step and a transition a path of
// nodes with one node per layer it crosses. Connections that lead back up
// the chart (the jumps that close a loop, and every connection into an
// initial step, so that initial steps stay at the top) are paths too: a lane
// of nodes beside the layers they span.
#ifndef KVQ_LAYOUT_LAYERED_GRAPH_H
#define KVQ_LAYOUT_LAYERED_GRAPH_H

#include <map>
#include <tuple>
#include <vector>

#include "model/gt_norm.h"

namespace layering {

enum class kind { etape, transition, relais };

struct node {
    kind k = kind::relais;
    int index = -1;  // the step's or transition's index; -1 for a relay
    int rank = 0;
};

// One connection of a step and a transition, drawn by the sub-links of the
// transition's convergence (step upstream) or divergence (step downstream).
struct connection {
    bool convergence = false;
    int etape = -1;
    int transition = -1;
    bool back = false;         // leads up the chart: drawn along a lane
    // A lane over more than a few layers runs left of everything it passes,
    // without relays; a shorter one beside the elements, along its relays.
    bool outside = false;
    int first_rank = 0, last_rank = 0;  // the layers a lane passes
    std::vector<int> relais;   // node ids of the path's relays, ordered by rank
};

struct graph {
    int nb_etapes = 0;
    int nb_transitions = 0;
    // Steps first (ids 0 to nb_etapes - 1), then transitions, then relays.
    std::vector<node> nodes;
    std::vector<connection> connections;
    // (convergence, transition, step) to the connection's position.
    std::map<std::tuple<bool, int, int>, int> connection_of;
    int rank_count = 0;

    int id_etape(int s) const { return s; }
    int id_transition(int t) const { return nb_etapes + t; }
};

// One step of a path from a node to a node on the next layer down, with how
// hard the placement should pull it straight.
struct path_step {
    int from, to, weight;
};

// The steps of every path, connection by connection: a path down the chart
// from its upper end through its relays to its lower end; a lane beside the
// elements from relay to relay, tied to its ends from the layers next to
// them so that it stays near them. A lane round the outside has none.
std::vector<path_step> path_steps(const graph& g);

// The connections of the chart are those its links draw (sub-links naming a
// step and a transition in the tables) and those its steps' and
// transitions' sets hold. Deterministic: the same chart gives the same
// graph.
graph build(const tpen_fichier& f);

}  // namespace layering

#endif
