// Cost of one re-routing run, as done on every pointer-drag event: one step is
// moved back and forth and every link follows.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/chart_generator.h"

namespace {

tpen_fichier& chart_of(int n) {
    static std::map<int, tpen_fichier> charts;
    auto it = charts.find(n);
    if (it == charts.end()) it = charts.emplace(n, generate_column_chart(n)).first;
    return it->second;
}

void BM_update_deplacements_liens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    tpen_fichier& f = chart_of(n);
    tpen_etape& dragged = f.table_etapes[static_cast<std::size_t>(n / 2)];
    const int y0 = dragged.y;
    int i = 0;
    for (auto _ : state) {
        // The dragged step goes up past its transition's junction and back.
        dragged.y = y0 + ((i++ % 8) - 4);
        f.update_deplacements_liens();
        benchmark::ClobberMemory();
    }
    dragged.y = y0;
    f.update_deplacements_liens();
    state.counters["links"] = f.nb_liens;
}

}  // namespace

BENCHMARK(BM_update_deplacements_liens)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
