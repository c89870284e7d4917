// Time to arrange a chart with branches of every kind (parallel and
// alternative branches, loops, the jump back to the initial step), from a
// placement that must be redone; and to find that it must be.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/bench_main.h"
#include "layout/arrange.h"
#include "layout/placement_check.h"
#include "tests/branching_chart.h"

namespace {

const tpen_fichier& chart_of(int n) {
    static std::map<int, tpen_fichier> charts;
    auto it = charts.find(n);
    if (it == charts.end()) it = charts.emplace(n, branching_chart::generate(n)).first;
    return it->second;
}

void BM_arrange(benchmark::State& state) {
    const tpen_fichier& source = chart_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        tpen_fichier f = source;
        state.ResumeTiming();
        if (!arrange_chart(f)) state.SkipWithError("the layout engine could not be run");
        benchmark::DoNotOptimize(f.table_liens.data());
    }
    state.counters["steps"] = source.nb_etapes;
}

void BM_placement_fault(benchmark::State& state) {
    const tpen_fichier& f = chart_of(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(placement_fault(f));
}

}  // namespace

BENCHMARK(BM_arrange)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_placement_fault)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
