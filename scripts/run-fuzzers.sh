#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time.
# Fails on any crash, leak, hang (over 5 s on one input) or sanitizer report.
# Usage: run-fuzzers.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz

cmake -S . -B "$build" -DKVQ_FUZZ=ON -DKVQ_TESTS=OFF -DKVQ_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 > /dev/null
targets=()
for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

status=0
# Graphviz keeps layout tables in process-wide caches; they are not leaks of ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
for t in "${targets[@]}"; do
  name=${t%_fuzz}
  work="$build/corpus/$name"
  mkdir -p "$work" "$build/artifacts/$name"
  # Seeds: the targets that read chart files start from the charts of the
  # tests and the examples; fuzz/corpus/NAME holds seeds found nowhere else.
  seeds=()
  case "$name" in
    chart|reader) seeds+=(tests/fixtures examples) ;;
    plcopen) seeds+=(tests/fixtures/plcopen) ;;
  esac
  [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
  echo "== $t for ${seconds}s"
  if ! "$build/$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=4096 \
        -dict=fuzz/gt.dict -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name/" "$work" "${seeds[@]}" \
        > "$build/$name.fuzz.txt" 2>&1; then
    echo "FAILED: $t (see $build/$name.fuzz.txt and $build/artifacts/$name/)"
    tail -40 "$build/$name.fuzz.txt"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/$name.fuzz.txt" || true
  fi
done
exit $status
