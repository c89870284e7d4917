// Generated charts for benchmarks: n steps and n transitions laid out in
// columns of 50 pairs, step k above transition k, transition k leading into
// step k + 1 (the last one back to step 0). Every transition has one
// convergence and one divergence, so the chart holds 2n links. Built through
// the editing operations, as the editor builds a chart.
#ifndef KVQ_BENCH_CHART_GENERATOR_H
#define KVQ_BENCH_CHART_GENERATOR_H

#include "model/gt_norm.h"

inline tpen_fichier generate_column_chart(int n) {
    const int per_column = 50;
    tpen_fichier f;
    f.table_etapes.reserve(static_cast<std::size_t>(n));
    f.table_transitions.reserve(static_cast<std::size_t>(n));
    f.table_liens.reserve(2 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int col = 3 + 6 * (k / per_column);
        const int row = 2 + 6 * (k % per_column);
        // Every third step sits one column aside, so both straight and
        // same-column links occur.
        f.add_fin_etape(tpen_etape(k == 0 ? 1 : 2, static_cast<unsigned long>(k + 1),
                                   col + (k % 3 == 2 ? 1 : 0), row));
        f.add_fin_transition(tpen_transition(col, row + 3, k + 1));
    }
    for (int k = 0; k < n; ++k) {
        f.add_etape_transition_link(k, k);
        f.add_transition_etape_link(k, (k + 1) % n);
    }
    return f;
}

#endif
