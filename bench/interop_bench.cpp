// PLCopen export and import of generated charts of 10,000 and 100,000 steps
// (with as many transitions, their links and one action per step), and the
// SVG export. Each should stay under a second at 10,000 steps and grow about
// linearly: ten times the chart, at most twelve times as long; so should the
// export of one very wide parallel branch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/chart_generator.h"
#include "interop/chart_svg.h"
#include "interop/plcopen_export.h"
#include "interop/plcopen_import.h"

namespace {

std::string path_for(int n, const char* ext) { return "/tmp/kvq_interop_bench_" + std::to_string(n) + ext; }

// The PLCopen file of a size, written once.
const std::string& xml_of(int n) {
    static std::map<int, std::string> files;
    auto it = files.find(n);
    if (it == files.end()) {
        std::vector<std::string> notes;
        exporte_plcopen(scale_chart_of(n), path_for(n, ".xml"), notes);
        it = files.emplace(n, path_for(n, ".xml")).first;
    }
    return it->second;
}

void BM_plcopen_export(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const tpen_fichier& f = scale_chart_of(n);
    const std::string path = path_for(n, "_out.xml");
    for (auto _ : state) {
        std::vector<std::string> notes;
        if (!exporte_plcopen(f, path, notes)) state.SkipWithError("not written");
    }
    std::remove(path.c_str());
}

void BM_plcopen_import(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string& path = xml_of(n);
    for (auto _ : state) {
        resultat_import r = importe_plcopen(path);
        if (!r.chart || r.chart->nb_etapes != n) state.SkipWithError("chart not imported");
        benchmark::DoNotOptimize(r.chart.get());
        // Releasing the chart is not part of importing it.
        state.PauseTiming();
        r.chart.reset();
        state.ResumeTiming();
    }
}

// One step, a transition into n parallel branches of one step each, and a
// transition joining them back: one very wide bar each way.
tpen_fichier wide_branch_chart(int n) {
    tpen_fichier f("wide", {{"bool", "a"}}, {});
    f.table_etapes.push_back(tpen_etape(1, 1, 3, 2));
    tpen_transition fork(3, 4, 1), join(3, 8, 2);
    fork.receptivite = join.receptivite = "a";
    fork.etapes_amont.insert(0);
    join.etapes_aval.insert(0);
    for (int k = 1; k <= n; ++k) {
        f.table_etapes.push_back(tpen_etape(2, static_cast<unsigned long>(k + 1), 2 + k, 6));
        fork.etapes_aval.insert(k);
        join.etapes_amont.insert(k);
    }
    f.table_transitions = {fork, join};
    f.nb_etapes = n + 1;
    f.nb_transitions = 2;
    return f;
}

// The export of a parallel branch of 1,000 and 10,000 steps grows about
// linearly too.
void BM_plcopen_export_wide_branch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const tpen_fichier f = wide_branch_chart(n);
    const std::string path = path_for(n, "_wide.xml");
    for (auto _ : state) {
        std::vector<std::string> notes;
        if (!exporte_plcopen(f, path, notes)) state.SkipWithError("not written");
    }
    std::remove(path.c_str());
}

void BM_svg(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const tpen_fichier& f = scale_chart_of(n);
    const std::string path = path_for(n, ".svg");
    for (auto _ : state)
        if (!exporte_svg(f, path)) state.SkipWithError("not written");
    std::remove(path.c_str());
}

}  // namespace

// On a shared machine the fastest of several repetitions
// (--benchmark_repetitions=5) shows how the work grows with the chart; the
// slower ones show what else the machine was doing.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_plcopen_export)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_plcopen_import)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_plcopen_export_wide_branch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_svg)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

int main(int argc, char** argv) {
    const int status = run_benchmarks(argc, argv);
    for (int n : {10000, 100000}) std::remove(path_for(n, ".xml").c_str());
    return status;
}
