// The chart of the history benchmarks, 100,000 steps, 100,000 transitions
// and their 200,000 links, and the single-element gestures they undo and
// redo.
#ifndef KVQ_BENCH_HISTORY_GESTURES_H
#define KVQ_BENCH_HISTORY_GESTURES_H

#include "bench/chart_generator.h"
#include "support/large_heap.h"

inline tpen_fichier chart_for_history() {
    kvq::prepare_heap_for_large_charts();  // as the editor does when it starts
    tpen_fichier f = generate_scale_chart(100000);
    f.update_deplacements_liens();  // as the editor leaves a chart after any move
    return f;
}

// Step 1 sits at cell (3, 8), on the sheet at scale 30.
inline void move_step(tpen_fichier& f) { f.deplace_etape(1, 4, 9); }

// What the step dialog gives back: a new number and one more action.
inline void step_dialog_ok(tpen_fichier& f) {
    tpen_etape e = f.table_etapes[1];
    e.nom_etape = "99";
    e.actions.push_back(tpen_action(0, 1, "a"));
    f.remplace_etape(1, e);
}

// Every index after step 1 is renumbered.
inline void delete_step(tpen_fichier& f) { f.sup_etape(1); }

// A new step at the end of the table, joined below transition 1 by a new link.
inline void add_step(tpen_fichier& f) {
    f.add_fin_etape(tpen_etape(code_etape::NS, 999999, 9, 8));
    f.add_transition_etape_link(1, f.nb_etapes - 1);
}

#endif
