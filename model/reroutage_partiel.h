// Re-routing some links alone, after a move whose links are known: each
// link at these indices follows its elements as tpen_fichier::
// update_deplacements_liens makes every link follow them (indices out of
// the table are skipped). After a move this is the whole re-routing when
// the links given are all those of the moved elements and of the
// transitions next to a moved step, and the chart's links followed their
// elements before the move.
#ifndef KVQ_MODEL_REROUTAGE_PARTIEL_H
#define KVQ_MODEL_REROUTAGE_PARTIEL_H

#include <vector>

#include "model/gt_norm.h"

void update_deplacements_liens(tpen_fichier& f, const std::vector<int>& liens);

#endif
