// The history's own part of an undo and a redo on a chart of 100,000 steps
// (no drawing; history_guibench times them with the sheet's redraw): a
// move, a step dialog's Ok and the deletion of a step whose removal
// renumbers every later index.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/chart_generator.h"
#include "history/historique.h"

namespace {

const int kSteps = 100000;

tpen_fichier& chart() {
    static tpen_fichier f = [] {
        tpen_fichier g = generate_scale_chart(kSteps);
        g.update_deplacements_liens();
        return g;
    }();
    return f;
}

// One gesture, then undo and redo in turn, both timed.
void undo_redo(benchmark::State& state, const std::function<void(tpen_fichier&)>& gesture) {
    tpen_fichier& f = chart();
    historique h(f);
    compteurs_edition c;
    h.debut_geste(c);
    gesture(f);
    h.fin_geste(c);
    for (auto _ : state) {
        if (!h.annule(c) || !h.retablit(c)) state.SkipWithError("nothing to take back");
    }
    h.annule(c);  // the next benchmark starts from the generated chart
    state.SetLabel("one undo and one redo");
}

void BM_move(benchmark::State& state) {
    undo_redo(state, [](tpen_fichier& f) { f.deplace_etape(1, 4, 9); });
}

void BM_step_dialog_ok(benchmark::State& state) {
    undo_redo(state, [](tpen_fichier& f) {
        tpen_etape e = f.table_etapes[1];
        e.nom_etape = "99";
        f.remplace_etape(1, e);
    });
}

void BM_delete_step(benchmark::State& state) {
    undo_redo(state, [](tpen_fichier& f) { f.sup_etape(1); });
}

}  // namespace

BENCHMARK(BM_move)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_step_dialog_ok)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_delete_step)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
