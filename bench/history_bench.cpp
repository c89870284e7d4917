// The history's own part of an undo and a redo on the 100,000-step chart
// (history_guibench times them with the sheet's redraw): a move, a step
// dialog's Ok and the deletion of a step, which renumbers every later index.
#include <benchmark/benchmark.h>

#include "bench/history_gestures.h"
#include "history/historique.h"

namespace {

tpen_fichier& chart() {
    static tpen_fichier f = chart_for_history();
    return f;
}

// One gesture, then an undo and a redo per iteration.
void undo_redo(benchmark::State& state, void (*gesture)(tpen_fichier&)) {
    tpen_fichier& f = chart();
    historique h(f);
    compteurs_edition c;
    h.debut_geste(c);
    gesture(f);
    h.fin_geste(c);
    for (auto _ : state)
        if (!h.annule(c) || !h.retablit(c)) state.SkipWithError("nothing to take back");
    h.annule(c);  // the next benchmark starts from the generated chart
    state.SetLabel("one undo and one redo");
}

void BM_move(benchmark::State& state) { undo_redo(state, move_step); }
void BM_step_dialog_ok(benchmark::State& state) { undo_redo(state, step_dialog_ok); }
void BM_delete_step(benchmark::State& state) { undo_redo(state, delete_step); }

}  // namespace

BENCHMARK(BM_move)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_step_dialog_ok)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_delete_step)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
