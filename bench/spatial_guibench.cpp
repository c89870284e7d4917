// What the editor's pointer costs as the chart grows: one pointer movement
// (unhighlight and the hit tests of what lies under it) alternately over a
// step and over free sheet, and one full redraw of the sheet, on charts of
// 1,000, 10,000 and 100,000 steps, transitions and twice as many links at
// scale 30. Each iteration waits for the X server to finish drawing. Run
// under xvfb-run.
#include <benchmark/benchmark.h>

#include <FL/x.H>

#include <map>
#include <memory>

#include "bench/bench_editor.h"
#include "bench/chart_generator.h"
#include "bench/pointer_motion.h"
#include "editor/visugrafcet.h"

namespace {

// One window per chart size, made once per program.
bench_editor& editeur_de(int n) {
    static std::map<int, std::unique_ptr<bench_editor>> editeurs;
    auto it = editeurs.find(n);
    if (it == editeurs.end())
        it = editeurs.emplace(n, std::make_unique<bench_editor>(generate_scale_chart(n), "spatial bench"))
                 .first;
    return *it->second;
}

void BM_motion_over_chart(benchmark::State& state) {
    visugrafcet& ed = *editeur_de(static_cast<int>(state.range(0))).ed;
    // Step 0 is at cell (3, 2): alternate between it and free sheet.
    const vue_feuille v = ed.vue();
    const int on_x = static_cast<int>(v.cell_px(3)), on_y = static_cast<int>(v.cell_py(2));
    ed.motion(on_x, on_y);  // anything built on first use is built before timing
    time_pointer_motion(state, ed, on_x, on_y);
}

void BM_redraw_of_chart(benchmark::State& state) {
    visugrafcet& ed = *editeur_de(static_cast<int>(state.range(0))).ed;
    for (auto _ : state) {
        ed.xforms_draw();
        XSync(fl_display, False);
    }
}

}  // namespace

BENCHMARK(BM_motion_over_chart)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_redraw_of_chart)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
