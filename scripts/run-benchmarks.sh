#!/usr/bin/env bash
# Runs every benchmark of the build; display-bound ones under Xvfb.
set -euo pipefail
build=${1:-build}
status=0
for b in "$build"/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
for b in "$build"/*_guibench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$b" --benchmark_min_time=0.2 || status=1
done
exit $status
