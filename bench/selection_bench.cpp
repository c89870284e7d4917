// What the selection does to the 100,000-step chart, with the history
// listening as in the editor: choose everything, move it by one cell, copy
// it as text, paste that text back whole (and its two halves apart:
// reading the text, and pasting the chart read from it), delete it, and
// move a group of 1,000 elements by one cell (the model's part of one
// frame of a group drag; selection_guibench times the frame with its
// redraw). Each gesture is taken back between iterations, outside the
// timing. The paste hands the chart it read over to the paste, as the
// editor does. Go to and the whole view are timed on the same chart.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_main.h"
#include "bench/history_gestures.h"
#include "bench/selection_choices.h"
#include "history/historique.h"
#include "selection/collage.h"
#include "selection/edition_groupe.h"
#include "selection/fragment.h"
#include "selection/navigation.h"

namespace {

tpen_fichier& chart() {
    static tpen_fichier f = chart_for_history();
    return f;
}

// Times one gesture per iteration, recorded by the history, and undoes it
// untimed.
template <class Geste>
void geste_repris(benchmark::State& state, Geste geste) {
    tpen_fichier& f = chart();
    historique h(f);
    compteurs_edition c;
    for (auto _ : state) {
        h.debut_geste(c);
        geste(f);
        h.fin_geste(c);
        state.PauseTiming();
        h.annule(c);
        state.ResumeTiming();
    }
}

void BM_select_all(benchmark::State& state) {
    const tpen_fichier& f = chart();
    for (auto _ : state) {
        selection_graphe s = selection_graphe::tout(f);
        benchmark::DoNotOptimize(s);
    }
}

void BM_move_all_one_cell(benchmark::State& state) {
    const selection_graphe tout = selection_graphe::tout(chart());
    geste_repris(state, [&](tpen_fichier& f) { deplace_groupe(f, tout, 1, 0); });
}

void BM_move_1000_one_cell(benchmark::State& state) {
    const selection_graphe s = mille_elements(chart());
    geste_repris(state, [&](tpen_fichier& f) { deplace_groupe(f, s, 1, 0); });
}

void BM_copy_all(benchmark::State& state) {
    const tpen_fichier& f = chart();
    const selection_graphe tout = selection_graphe::tout(f);
    for (auto _ : state) {
        const texte_fragment t = ecrit_fragment(extrait_fragment(f, tout));
        benchmark::DoNotOptimize(t.texte.data());
    }
}

void BM_paste_all(benchmark::State& state) {
    const std::string texte =
        ecrit_fragment(extrait_fragment(chart(), selection_graphe::tout(chart()))).texte;
    geste_repris(state, [&](tpen_fichier& f) {
        std::string refus;
        const auto g = lit_fragment(texte, refus);
        if (!g) return;
        const resultat_collage r = colle_fragment(f, std::move(*g), 0, 400, 0, 0);
        benchmark::DoNotOptimize(r.num_etape_max);
    });
}

void BM_read_all(benchmark::State& state) {
    const std::string texte =
        ecrit_fragment(extrait_fragment(chart(), selection_graphe::tout(chart()))).texte;
    for (auto _ : state) {
        std::string refus;
        const auto g = lit_fragment(texte, refus);
        benchmark::DoNotOptimize(g.get());
    }
}

void BM_paste_read_fragment(benchmark::State& state) {
    const tpen_fichier g = extrait_fragment(chart(), selection_graphe::tout(chart()));
    tpen_fichier& f = chart();
    historique h(f);
    compteurs_edition c;
    for (auto _ : state) {
        state.PauseTiming();
        tpen_fichier copie = g;
        state.ResumeTiming();
        h.debut_geste(c);
        const resultat_collage r = colle_fragment(f, std::move(copie), 0, 400, 0, 0);
        h.fin_geste(c);
        benchmark::DoNotOptimize(r.num_etape_max);
        state.PauseTiming();
        h.annule(c);
        state.ResumeTiming();
    }
}

void BM_delete_all(benchmark::State& state) {
    const selection_graphe tout = selection_graphe::tout(chart());
    geste_repris(state, [&](tpen_fichier& f) { supprime_groupe(f, tout); });
}

void BM_delete_1000(benchmark::State& state) {
    const selection_graphe s = mille_elements(chart());
    geste_repris(state, [&](tpen_fichier& f) { supprime_groupe(f, s); });
}

// Go to the last step and to the last transition: the look-up reads the
// whole table.
void BM_go_to_lookup(benchmark::State& state) {
    const tpen_fichier& f = chart();
    for (auto _ : state) {
        const element_cherche s = cherche_element(f, "S100000");
        const element_cherche t = cherche_element(f, "T100000");
        benchmark::DoNotOptimize(s.index + t.index);
    }
}

// The whole chart: its extent, the scale at which it fits the editor's
// sheet, and the offsets that show it.
void BM_whole_chart_view(benchmark::State& state) {
    const tpen_fichier& f = chart();
    const int echelles[] = {5, 8, 10, 15, 20, 25, 30, 40, 50};
    for (auto _ : state) {
        const etendue_graphe e = etendue_du_graphe(f);
        const int i = echelle_ajustee(e, 830, 570, echelles, 9);
        const decalages_feuille d = decalages_ensemble(e, echelles[i], 830, 570);
        benchmark::DoNotOptimize(d.dx + d.dy);
    }
}

}  // namespace

BENCHMARK(BM_go_to_lookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_whole_chart_view)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_select_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_move_all_one_cell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_move_1000_one_cell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_copy_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paste_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_paste_read_fragment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_delete_all)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_delete_1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
