// Undo and redo on a chart of 100,000 steps, 100,000 transitions and their
// 200,000 links in the editor, each timed up to the end of the sheet's
// redraw (the X server is waited for): a move, a step dialog's Ok and a
// step's deletion. And what the history keeps after 1,000 single moves.
// Run under xvfb-run.
#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <malloc.h>

#include <functional>
#include <memory>

#include "bench/chart_generator.h"
#include "editor/visugrafcet.h"

namespace {

const int kSteps = 100000;

struct bench_editor {
    std::unique_ptr<Fl_Window> win;
    std::unique_ptr<visugrafcet> ed;

    bench_editor() : win(new Fl_Window(900, 700, "history bench")) {
        win->end();
        tpen_fichier chart = generate_scale_chart(kSteps);
        chart.update_deplacements_liens();  // as the editor leaves a chart after any move
        ed = std::make_unique<visugrafcet>(std::move(chart));
        ed->fl_add_visugrafcet(win.get(), 10, 60, 830, 570, 30);
        win->show();
        for (int i = 0; i < 200 && !win->visible(); ++i) Fl::wait(0.01);
        for (int i = 0; i < 10; ++i) Fl::check();
        ed->xforms_draw();
        XSync(fl_display, False);
    }
};

bench_editor& shared() {
    static bench_editor b;
    return b;
}

// One gesture on the chart, then undo and redo in turn: each iteration
// times one of them, the other one is not timed.
void undo_redo(benchmark::State& state, const std::function<void(visugrafcet&)>& gesture) {
    visugrafcet& ed = *shared().ed;
    ed.debut_geste();
    gesture(ed);
    ed.fin_geste();
    const bool undo = state.range(0) == 0;
    for (auto _ : state) {
        if (!undo) {
            state.PauseTiming();
            ed.annule_geste();
            XSync(fl_display, False);
            state.ResumeTiming();
        }
        const bool done = undo ? ed.annule_geste() : ed.retablit_geste();
        XSync(fl_display, False);
        state.PauseTiming();
        if (!done) state.SkipWithError("nothing to take back");
        if (undo) ed.retablit_geste();
        XSync(fl_display, False);
        state.ResumeTiming();
    }
    ed.annule_geste();  // the next benchmark starts from the generated chart
    state.SetLabel(undo ? "undo" : "redo");
}

// Step 1 sits at cell (3, 8), on the sheet.
void BM_move(benchmark::State& state) {
    undo_redo(state, [](visugrafcet& ed) { ed.deplace_etape(1, 4, 9); });
}

void BM_step_dialog_ok(benchmark::State& state) {
    undo_redo(state, [](visugrafcet& ed) {
        tpen_etape e = ed.table_etapes[1];
        e.nom_etape = "99";
        e.actions.push_back(tpen_action(0, 1, "a"));
        ed.remplace_etape(1, e);
    });
}

// Step 1, on the sheet: every index after it is renumbered.
void BM_delete_step(benchmark::State& state) {
    undo_redo(state, [](visugrafcet& ed) { ed.sup_etape(1); });
}

void BM_full_redraw(benchmark::State& state) {
    visugrafcet& ed = *shared().ed;
    for (auto _ : state) {
        ed.xforms_draw();
        XSync(fl_display, False);
    }
}

// 1,000 gestures, each moving one step by one cell; reports the bytes the
// history keeps (its own count) and what the heap grew by meanwhile.
void BM_history_bytes_after_1000_moves(benchmark::State& state) {
    for (auto _ : state) {
        tpen_fichier chart = generate_scale_chart(kSteps);
        chart.update_deplacements_liens();
        visugrafcet ed(std::move(chart));
        malloc_trim(0);
        const std::size_t avant = mallinfo2().uordblks;
        for (int k = 0; k < 1000; ++k) {
            const int i = 97 * k % kSteps;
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
BENCHMARK(BM_history_bytes_after_1000_moves)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
