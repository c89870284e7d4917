#!/usr/bin/env bash
# Takes a picture of the main window showing examples/tank.gt (its title
# names the chart, then the program).
# Usage: scripts/screenshot.sh BUILD_DIR OUT.png
# Runs its own X server (scripts/with-xvfb.sh); needs xdotool and ImageMagick.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR OUT.png" >&2
    exit 2
fi

if [ -z "${KVQ_SCREENSHOT_INNER:-}" ]; then
    KVQ_SCREENSHOT_INNER=1 exec "$(dirname "$0")/with-xvfb.sh" bash "$0" "$@"
fi

build=$(cd "$1" && pwd)
out=$2
src=$(cd "$(dirname "$0")/.." && pwd)

# Work on a copy: every load writes a trace file beside the chart.
work=$(mktemp -d)
cp "$src/examples/tank.gt" "$work/tank.gt"

"$build/kvq" "$work/tank.gt" 2>"$work/stderr.txt" &
pid=$!
cleanup() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wid=$(timeout 20 xdotool search --sync --onlyvisible --name 'kvq$' | head -n 1)
if [ -z "$wid" ]; then
    echo "kvq window did not appear" >&2
    cat "$work/stderr.txt" >&2
    exit 1
fi
sleep 1
import -window "$wid" "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
