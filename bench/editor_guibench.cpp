// Editor costs on a chart of 10,000 steps, 10,000 transitions and their
// 20,000 links at scale 30: a full redraw, one pointer movement (unhighlight
// and every hit test) and one Mov drag event of a step; opening a chart
// file in the editor as the Load command does, up to its first drawing, and
// the first pointer motion after it.
// Each iteration waits for the X server to finish drawing. Run under
// xvfb-run.
#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_editor.h"
#include "bench/chart_generator.h"
#include "bench/pointer_motion.h"
#include "editor/visugrafcet.h"

namespace {

bench_editor& shared() {
    static bench_editor b(generate_column_chart(10000), "editor bench");
    return b;
}

void BM_full_redraw(benchmark::State& state) {
    bench_editor& b = shared();
    for (auto _ : state) {
        b.ed->xforms_draw();
        XSync(fl_display, False);
    }
    state.counters["elements"] = b.ed->nb_etapes + b.ed->nb_transitions + b.ed->nb_liens;
}

void BM_motion(benchmark::State& state) {
    bench_editor& b = shared();
    visugrafcet& ed = *b.ed;
    // Step 0 is at cell (3, 2): alternate between it and empty sheet.
    const int on_x = 10 + 30 * 3, on_y = 60 + 30 * 2;
    time_pointer_motion(state, ed, on_x, on_y);
}

void BM_mov_drag_step(benchmark::State& state) {
    bench_editor& b = shared();
    visugrafcet& ed = *b.ed;
    ed.change_mode(mode_edition::mov);
    const int on_x = 10 + 30 * 3, on_y = 60 + 30 * 2;
    ed.motion(on_x, on_y);
    ed.push(on_x, on_y);
    int i = 0;
    for (auto _ : state) {
        // Every event moves the step to another cell, so the links re-route.
        ed.drag(on_x + 30 * (i++ % 2), on_y);
        XSync(fl_display, False);
    }
    ed.drag(on_x, on_y);
    ed.release(on_x, on_y);
    ed.change_mode(mode_edition::ins);
}

// The chart of n steps written to a file in /tmp, and a shown window to open
// it in; the file goes with the object.
struct chart_to_open {
    std::string path;
    Fl_Window win{900, 700, "open bench"};

    chart_to_open(benchmark::State& state, int n)
        : path("/tmp/kvq_editor_guibench_" + std::to_string(n) + ".gt") {
        const tpen_fichier chart = generate_scale_chart(n);
        if (!chart.put_gt(path, "scale", chart.ens_ident_etapes(), chart.ens_ident_transitions()))
            state.SkipWithError("cannot write the chart");
        win.end();
        win.show();
        for (int i = 0; i < 200 && !win.visible(); ++i) Fl::wait(0.01);
    }
    ~chart_to_open() {
        std::remove(path.c_str());
        std::remove((path + ".log").c_str());
    }
    // Reads the file (with its trace), makes the editor, puts it in the
    // window and draws it; none when the chart is not read whole.
    std::unique_ptr<visugrafcet> open(int n) {
        std::unique_ptr<visugrafcet> ed(parse_visugrafcet(path));
        if (!ed || ed->nb_etapes != n) return nullptr;
        ed->fl_add_visugrafcet(&win, 10, 60, 830, 570, 30);
        ed->xforms_draw();
        XSync(fl_display, False);
        return ed;
    }
};

// Opening as the Load command does, up to the first drawing. Releasing the
// previous editor is not timed.
void BM_open_chart(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    chart_to_open c(state, n);
    for (auto _ : state) {
        std::unique_ptr<visugrafcet> ed = c.open(n);
        if (!ed) {
            state.SkipWithError("chart not read");
            break;
        }
        state.PauseTiming();
        ed.reset();
        state.ResumeTiming();
    }
}

// The first pointer motion over a chart just opened and drawn, alone: it
// may take what the opening left for later.
void BM_first_motion_after_open(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    chart_to_open c(state, n);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<visugrafcet> ed = c.open(n);
        if (!ed) {
            state.SkipWithError("chart not read");
            break;
        }
        state.ResumeTiming();
        ed->motion(10 + 30 * 3, 60 + 30 * 2);
        XSync(fl_display, False);
        state.PauseTiming();
        ed.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_open_chart)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// A few iterations: each opens the chart untimed, which costs far more
// than the motion timed.
BENCHMARK(BM_first_motion_after_open)->Arg(10000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_full_redraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_motion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mov_drag_step)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
