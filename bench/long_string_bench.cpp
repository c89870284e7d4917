// Reading a chart whose receptivity is one long string: the time should grow
// with the length (16 times the text, some 16 times the time), as the
// scanner does not scan the string again at every refill of its buffer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "gtfile/gt_reader.h"

namespace {

std::string chart_with_receptivity_of(std::size_t bytes) {
    std::string recep;
    while (recep.size() < bytes) recep += "a + ";
    recep += "a";
    return "Name: x Input: EndInput: Output: EndOutput: Step: EndStep: Transition: 1 2 3 FR: TO: "
           ": \"" + recep + "\" EndTransition: Link: EndLinkTable: Assertion: EndAssertion:";
}

void BM_read_long_receptivity(benchmark::State& state) {
    const std::string text = chart_with_receptivity_of(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::istringstream in(text);
        std::ostringstream trace;
        auto chart = read_gt_stream(in, trace, 0);
        if (!chart) state.SkipWithError("chart not read");
        benchmark::DoNotOptimize(chart.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_read_long_receptivity)
    ->RangeMultiplier(4)
    ->Range(1 << 20, 16 << 20)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
