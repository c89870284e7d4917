// The program's pause as the machine gives it: usleep(1000) asks for 2 ms,
// usleep(0) for 1 ms; what comes on top depends on the system's timer and
// load.
#include <benchmark/benchmark.h>

#include "support/g_time.h"

namespace {

void BM_usleep(benchmark::State& state) {
    const int microseconds = static_cast<int>(state.range(0));
    for (auto _ : state) kvq::usleep(microseconds);
    state.counters["asked_ms"] = static_cast<double>(kvq::pause_length(microseconds).count());
}

}  // namespace

BENCHMARK(BM_usleep)->Arg(0)->Arg(1000)->Arg(5999)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
