// How loading (reader, normalisation and the trace file), saving,
// verification and PDF export grow with the chart: 1,000, 10,000 and
// 100,000 steps with as many transitions and their links.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "bench/bench_main.h"
#include "bench/chart_generator.h"
#include "check/verification_report.h"
#include "gtfile/gt_reader.h"
#include "model/gt_norm.h"
#include "support/large_heap.h"

namespace {

std::string path_for(int n, const char* ext) {
    return "/tmp/kvq_scale_bench_" + std::to_string(n) + ext;
}

// The chart file of a size, written once.
const std::string& file_of(int n) {
    static std::map<int, std::string> files;
    auto it = files.find(n);
    if (it == files.end()) {
        const tpen_fichier& f = scale_chart_of(n);
        const std::string path = path_for(n, ".gt");
        if (!f.put_gt(path, "scale", f.ens_ident_etapes(), f.ens_ident_transitions()))
            std::cerr << "cannot write " << path << "\n";
        it = files.emplace(n, path).first;
    }
    return it->second;
}

// Diagnostics of the checker (its token trace) are not part of the figures:
// they are dropped.
class null_buffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct quiet_stderr {
    null_buffer sink;
    std::streambuf* old = std::cerr.rdbuf(&sink);
    ~quiet_stderr() { std::cerr.rdbuf(old); }
};

void BM_load(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string& path = file_of(n);
    for (auto _ : state) {
        // As the editor loads a chart.
        kvq::prepare_heap_for_large_charts();
        bool opened = false;
        auto chart = read_gt_file_traced(path, opened);
        if (!chart || chart->nb_etapes != n) state.SkipWithError("chart not read");
        benchmark::DoNotOptimize(chart.get());
        // Releasing the chart is not part of loading it.
        state.PauseTiming();
        chart.reset();
        state.ResumeTiming();
    }
}

void BM_save(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const tpen_fichier& f = scale_chart_of(n);
    const std::string path = path_for(n, "_saved.gt");
    for (auto _ : state)
        if (!f.put_gt(path, "scale", f.ens_ident_etapes(), f.ens_ident_transitions()))
            state.SkipWithError("not written");
    std::remove(path.c_str());
}

void BM_verify(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const tpen_fichier& f = scale_chart_of(n);
    quiet_stderr quiet;
    for (auto _ : state) {
        std::string report = verification_report(f);
        benchmark::DoNotOptimize(report);
    }
}

void BM_pdf(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const tpen_fichier& f = scale_chart_of(n);
    const std::string path = path_for(n, ".pdf");
    for (auto _ : state)
        if (!f.put_pdf(path, 2)) state.SkipWithError("not written");
    std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_verify)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pdf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return run_benchmarks(argc, argv); }
