// Values of the grammar's records while they are read: plain structs of
// numbers and owned pointers. A record is built once, in place, at the end
// of its list, by the reduction that follows the one that read it; until
// then it waits in a slot of its kind (one is enough, as no two records of
// a kind are ever pending), so reading a record allocates nothing of its own.
#ifndef KVQ_GTFILE_GT_GRAMMAR_VALUES_H
#define KVQ_GTFILE_GT_GRAMMAR_VALUES_H

#include <string>
#include <vector>

#include "model/gt_norm.h"

// One action of a step: output, qualifier and owned condition text.
struct gt_action_lue {
    int output;
    int qualif;
    std::string* condition;
};

// One step; `actions` is owned and null when the step has no action block.
struct gt_etape_lue {
    int type;
    int numero;
    int x;
    int y;
    std::vector<tpen_action>* actions;
};

// One transition with its owned step lists and receptivity.
struct gt_transition_lue {
    int numero;
    int x;
    int y;
    std::vector<int>* amont;
    std::vector<int>* aval;
    std::string* receptivite;
};

// One sub-link: the element it reaches and its owned polyline.
struct gt_lien_elem_lu {
    int type;
    int ident;
    std::vector<long>* coords;
};

// One link: its kind and its owned sub-links.
struct gt_lien_lu {
    int convergence;
    std::vector<lien_graphique_elem>* elems;
};

// Release what a value owns; the parser calls them for values it drops
// after a syntax error.
inline void gt_release(gt_action_lue& a) {
    delete a.condition;
    a.condition = nullptr;
}
inline void gt_release(gt_etape_lue& e) {
    delete e.actions;
    e.actions = nullptr;
}
inline void gt_release(gt_transition_lue& t) {
    delete t.amont;
    delete t.aval;
    delete t.receptivite;
    t.amont = t.aval = nullptr;
    t.receptivite = nullptr;
}
inline void gt_release(gt_lien_elem_lu& e) {
    delete e.coords;
    e.coords = nullptr;
}
inline void gt_release(gt_lien_lu& l) {
    delete l.elems;
    l.elems = nullptr;
}

#endif
