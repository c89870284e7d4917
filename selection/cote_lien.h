// Which side of its transition a graphic link stands on, and what stands
// there: the questions the selection's operations ask of every link.
#ifndef KVQ_SELECTION_COTE_LIEN_H
#define KVQ_SELECTION_COTE_LIEN_H

#include "model/gt_codes.h"
#include "model/gt_norm.h"

// The link's kind as code_jonction::convergence or ::divergence (a file
// may give any other number, which reads as a divergence).
inline int genre_lien(const lien_graphique& l) {
    return l.convergence == code_jonction::convergence ? code_jonction::convergence
                                                       : code_jonction::divergence;
}

// The transition a link belongs to: the one below a convergence, the one
// above a divergence; -1 when it has none.
inline int transition_du_lien(const lien_graphique& l) {
    return genre_lien(l) == code_jonction::convergence ? l.trans_aval() : l.trans_amont();
}

// The steps a transition is connected with on the side of a link of that
// kind: those above it for a convergence, below it for a divergence.
inline const ensemble_indices& etapes_du_cote(const tpen_transition& t, int genre) {
    return genre == code_jonction::convergence ? t.etapes_amont : t.etapes_aval;
}

#endif
