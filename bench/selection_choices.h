// The choices the selection benchmarks time their gestures on.
#ifndef KVQ_BENCH_SELECTION_CHOICES_H
#define KVQ_BENCH_SELECTION_CHOICES_H

#include "model/gt_norm.h"
#include "selection/selection_graphe.h"

// The first 500 steps and 500 transitions: on the generated charts, ten
// columns, the leftmost on the sheet.
inline selection_graphe mille_elements(const tpen_fichier& f) {
    selection_graphe s;
    for (int i = 0; i < 500 && i < f.nb_etapes; ++i) {
        s.ajoute(table_graphe::etapes, i);
        s.ajoute(table_graphe::transitions, i);
    }
    return s;
}

#endif
