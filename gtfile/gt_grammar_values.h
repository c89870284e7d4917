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

// Deletes what `owned` points to and forgets it.
template <class T>
void gt_release_pointer(T*& owned) {
    delete owned;
    owned = nullptr;
}

// Release what a value owns; the parser calls them for values it drops
// after a syntax error.
inline void gt_release(gt_action_lue& a) { gt_release_pointer(a.condition); }
inline void gt_release(gt_etape_lue& e) { gt_release_pointer(e.actions); }
inline void gt_release(gt_transition_lue& t) {
    gt_release_pointer(t.amont);
    gt_release_pointer(t.aval);
    gt_release_pointer(t.receptivite);
}
inline void gt_release(gt_lien_elem_lu& e) { gt_release_pointer(e.coords); }
inline void gt_release(gt_lien_lu& l) { gt_release_pointer(l.elems); }

#endif
