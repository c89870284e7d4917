// The history's own part of an undo and a redo on the 100,000-step chart
// (history_guibench times them with the sheet's redraw): a move, a step
// dialog's Ok, the deletion of a step, which renumbers every later index,
// the addition of a step with its link, and the deletion of 1,000 chosen
// elements. With argument 1 the editor's spatial index listens too, and is
// brought up to date after each undo and redo as the sheet's next paint
// would; with 0 the history is alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/history_gestures.h"
#include "bench/selection_choices.h"
#include "history/historique.h"
#include "selection/edition_groupe.h"
#include "spatial/index_spatial.h"

namespace {

tpen_fichier& chart() {
    static tpen_fichier f = chart_for_history();
    return f;
}

// One gesture, then an undo and a redo per iteration.
void undo_redo(benchmark::State& state, void (*gesture)(tpen_fichier&)) {
    tpen_fichier& f = chart();
    historique h(f);
    std::unique_ptr<index_spatial> index;
    // Asking for a step's links builds the index, before timing.
    auto a_jour = [&] {
        if (index) benchmark::DoNotOptimize(index->liens_de(table_graphe::etapes, 1).size());
    };
    if (state.range(0) == 1) index = std::make_unique<index_spatial>(f);
    a_jour();
    compteurs_edition c;
    h.debut_geste(c);
    gesture(f);
    h.fin_geste(c);
    a_jour();
    for (auto _ : state) {
        if (!h.annule(c)) state.SkipWithError("nothing to take back");
        a_jour();
        if (!h.retablit(c)) state.SkipWithError("nothing to take back");
        a_jour();
    }
    h.annule(c);  // the next benchmark starts from the generated chart
    state.SetLabel(index ? "one undo and one redo, with the index" : "one undo and one redo");
}

void delete_group(tpen_fichier& f) { supprime_groupe(f, mille_elements(f)); }

void BM_move(benchmark::State& state) { undo_redo(state, move_step); }
void BM_step_dialog_ok(benchmark::State& state) { undo_redo(state, step_dialog_ok); }
void BM_delete_step(benchmark::State& state) { undo_redo(state, delete_step); }
void BM_add_step(benchmark::State& state) { undo_redo(state, add_step); }
void BM_delete_1000_chosen(benchmark::State& state) { undo_redo(state, delete_group); }

}  // namespace

BENCHMARK(BM_move)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_step_dialog_ok)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_delete_step)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_add_step)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_delete_1000_chosen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
