// Exploring every behaviour of a chart of parallel loops: n loops of 4
// steps, loop k advanced by its own bool input xk (a rising value moves it
// one step, a falling one the next), so 4^n situations are reached, each
// with 2^n instants to try: 65,536 situations for 8 loops, about 10^6 for
// 10. Reports the states found, states explored per second, the bytes each
// stored state takes and the peak memory of the process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "gtfile/gt_reader.h"
#include "sim/grafcet_jouable.h"
#include "verify/exploration.h"

namespace {

// The chart of n loops, with one assertion that holds (steps 1 and 2, of
// the first loop, are never active together), so every state is explored.
std::string loops_chart(int n) {
    std::ostringstream s;
    s << "Name: loops\nInput:\n";
    for (int k = 0; k < n; ++k) s << "\"x" << k << "\": bool\n";
    s << "EndInput:\nOutput:\nEndOutput:\nStep:\n";
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < 4; ++j)
            s << (j == 0 ? "IS: " : "NS: ") << 4 * k + j + 1 << " " << 4 * j << " " << 6 * k << "\n";
    s << "EndStep:\nTransition:\n";
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < 4; ++j) {
            const int t = 4 * k + j;
            s << t + 1 << " " << 4 * j + 2 << " " << 6 * k << " FR: (" << t << ") TO: ("
              << 4 * k + (j + 1) % 4 << ")  : \"" << (j % 2 ? "!" : "") << "x" << k << "\""
              << (t + 1 < 4 * n ? ",\n" : "\n");
        }
    s << "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\n\"!(X1 * X2)\"\nEndAssertion:\n";
    return s.str();
}

std::unique_ptr<grafcet_jouable> compile(int n) {
    std::istringstream in(loops_chart(n));
    std::ostringstream trace;
    const std::unique_ptr<tpen_fichier> chart = read_gt_stream(in, trace, 0);
    if (!chart) return nullptr;
    std::string refusal;
    std::vector<std::string> warnings;
    return grafcet_jouable::compiler(*chart, refusal, warnings, true);
}

double peak_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_verify_parallel_loops(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::unique_ptr<grafcet_jouable> g = compile(n);
    if (!g) {
        state.SkipWithError("chart not playable");
        return;
    }
    resultat_exploration r;
    for (auto _ : state) {
        r = explorer(*g);
        benchmark::DoNotOptimize(r.etats);
    }
    if (r.issue != resultat_exploration::COMPLETE) state.SkipWithError("exploration not complete");
    state.counters["states"] = static_cast<double>(r.etats);
    state.counters["states_per_s"] = benchmark::Counter(
        static_cast<double>(r.etats) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes_per_state"] = static_cast<double>(r.octets_par_etat);
    state.counters["peak_MiB"] = peak_mib();
}

}  // namespace

BENCHMARK(BM_verify_parallel_loops)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return run_benchmarks(argc, argv);
}
