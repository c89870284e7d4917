// The qualifiers an action may take on an output: P on an event output, N,
// S and R on a bool one; and the one an action gets from what a dialog row
// shows.
#ifndef KVQ_MODEL_QUALIFICATIFS_SORTIE_H
#define KVQ_MODEL_QUALIFICATIFS_SORTIE_H

#include <vector>

// The qualifiers on offer for an output of the given kind; `montre`, the
// qualifier shown (0 for none), is offered too when it is another one (a
// qualifier read from a file).
std::vector<int> qualificatifs_offerts(bool sortie_evenement, int montre);

// The qualifier an action gets from a row showing `montre` (0 for none) that
// names an output of the given kind. A qualifier that fits the output is
// taken; so is the one the row's action had before on that same output
// (`avant`, 0 when the row held no action on it), whatever it is; any other
// gives the output's default: P on an event output, N on a bool one.
int qualificatif_retenu(int montre, bool sortie_evenement, int avant);

#endif
