// The main function of the benchmark programs.
#ifndef KVQ_BENCH_BENCH_MAIN_H
#define KVQ_BENCH_BENCH_MAIN_H

#include <benchmark/benchmark.h>

#include "support/large_heap.h"

// Runs the benchmarks the command line asks for, with the heap set up as kvq
// and kvq-tool set it up when they start.
inline int run_benchmarks(int argc, char** argv) {
    kvq::prepare_heap_for_large_charts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#endif
