// Undo and redo on the 100,000-step chart in the editor, each timed up to
// the end of the sheet's redraw (the X server is waited for): a move, a
// step dialog's Ok, a step's deletion and a step's addition with its link;
// the full redraw alone for comparison; and what the history keeps after
// 1,000 single moves. Run under xvfb-run.
#include <benchmark/benchmark.h>

#include <FL/x.H>

#include <malloc.h>

#include "bench/bench_editor.h"
#include "bench/history_gestures.h"

namespace {

bench_editor& shared() {
    static bench_editor b(chart_for_history(), "history bench");
    return b;
}

// One gesture, then undo and redo in turn: an iteration times one of them
// (argument 0 the undo, 1 the redo), the other one is not timed.
void undo_redo(benchmark::State& state, void (*gesture)(tpen_fichier&)) {
    visugrafcet& ed = *shared().ed;
    ed.debut_geste();
    gesture(ed);
    ed.fin_geste();
    const bool undo = state.range(0) == 0;
    auto untimed = [&](bool (visugrafcet::*op)()) {
        state.PauseTiming();
        (ed.*op)();
        XSync(fl_display, False);
        state.ResumeTiming();
    };
    for (auto _ : state) {
        if (!undo) untimed(&visugrafcet::annule_geste);
        const bool done = undo ? ed.annule_geste() : ed.retablit_geste();
        XSync(fl_display, False);
        if (!done) state.SkipWithError("nothing to take back");
        if (undo) untimed(&visugrafcet::retablit_geste);
    }
    ed.annule_geste();  // the next benchmark starts from the generated chart
    state.SetLabel(undo ? "undo" : "redo");
}

void BM_move(benchmark::State& state) { undo_redo(state, move_step); }
void BM_step_dialog_ok(benchmark::State& state) { undo_redo(state, step_dialog_ok); }
void BM_delete_step(benchmark::State& state) { undo_redo(state, delete_step); }
void BM_add_step(benchmark::State& state) { undo_redo(state, add_step); }

void BM_full_redraw(benchmark::State& state) {
    visugrafcet& ed = *shared().ed;
    for (auto _ : state) {
        ed.xforms_draw();
        XSync(fl_display, False);
    }
}

// 1,000 gestures, each moving one step by one cell; reports the bytes the
// history counts it keeps, and what the heap grew by meanwhile.
void BM_history_bytes_after_1000_moves(benchmark::State& state) {
    for (auto _ : state) {
        visugrafcet ed(chart_for_history());
        malloc_trim(0);
        const std::size_t avant = mallinfo2().uordblks;
        for (int k = 0; k < 1000; ++k) {
            const int i = 97 * k % static_cast<int>(ed.table_etapes.size());
            ed.debut_geste();
            ed.deplace_etape(i, ed.table_etapes[i].x + 1, ed.table_etapes[i].y);
            ed.fin_geste();
        }
        const std::size_t apres = mallinfo2().uordblks;
        state.counters["steps"] = static_cast<double>(ed.historique_modifications().nombre_pas());
        state.counters["history_bytes"] = static_cast<double>(ed.historique_modifications().octets());
        state.counters["heap_growth_bytes"] = static_cast<double>(apres - avant);
    }
}

}  // namespace

BENCHMARK(BM_full_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_move)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_step_dialog_ok)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_delete_step)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_add_step)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_history_bytes_after_1000_moves)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
