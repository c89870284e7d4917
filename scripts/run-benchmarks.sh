#!/usr/bin/env bash
# Runs every benchmark of the build; display-bound ones under Xvfb.
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
status=0
for b in "$build"/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
for b in "$build"/*_guibench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$here/with-xvfb.sh" "$b" --benchmark_min_time=0.2 || status=1
done
exit $status
