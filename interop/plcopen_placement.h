// Placing imported elements on kvq's grid. PLCopen positions are free
// coordinates in the writing tool's units; kvq places steps and transitions
// in grid cells, one element to a cell.
#ifndef KVQ_INTEROP_PLCOPEN_PLACEMENT_H
#define KVQ_INTEROP_PLCOPEN_PLACEMENT_H

#include <utility>
#include <vector>

namespace plcopen {

struct centre {
    double x = 0, y = 0;
    bool connu = false;  // the file gave a position
};

struct case_grille {
    int x = 0, y = 0;
};

struct placement_grille {
    std::vector<case_grille> cases;
    // Some elements shared a cell (the same position, or none given) and
    // were moved apart: the file's own placement cannot be shown as it is.
    bool deplacees = false;
};

// The cells of elements given by their centres. `voisins` pairs elements
// that follow each other (a step and a transition); their usual distance
// becomes two cells. Centres written by kvq (`de_kvq`, every centre on a
// multiple of 40) are taken exactly, as kvq placed them. Otherwise all positions are scaled by
// one factor, the largest that puts no two elements in one cell, and moved
// so that the chart starts at column 3, row 2; elements that still share a
// cell (the same position, or none) go down to the next free cell.
placement_grille place_sur_grille(const std::vector<centre>& centres,
                                  const std::vector<std::pair<int, int>>& voisins, bool de_kvq);

}  // namespace plcopen

#endif
