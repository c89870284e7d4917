#!/usr/bin/env bash
# How desktops recognise the real kvq's main window: its class is the one
# the desktop entry names (StartupWMClass), and its _NET_WM_ICON property
# holds the 48 px rendering of dist/io.github.kvq.kvq.svg, pixel for pixel,
# as the window manager and task bar read it.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb),
# xprop, rsvg-convert and ImageMagick.
set -u
KVQ=$(realpath "$1")
src=$3
. "$src/tests/e2e/kvq_x_helpers.sh"

start_scratch_session

rsvg-convert -w 48 -h 48 -o icon.png "$src/dist/io.github.kvq.kvq.svg" || fail "cannot render the icon"
# Each pixel as the window property holds it: one ARGB number.
{
    echo "48,48"
    convert icon.png -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk '{ printf "%.0f\n", (($4 * 256 + $1) * 256 + $2) * 256 + $3 }'
} | paste -sd, | sed 's/,/, /g' >expected.txt
grep -q ', 4' expected.txt || fail "the rendered icon has no opaque pixel"

"$KVQ" 2>"$KVQ_STDERR" &
pid=$!
WID=$(wait_window "$MAIN_TITLE") || fail "main window did not appear"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$src/dist/io.github.kvq.kvq.desktop")
xprop -id "$WID" WM_CLASS | grep -qF "= \"kvq\", \"$wm_class\"" ||
    fail "window class $(xprop -id "$WID" WM_CLASS), the desktop entry names '$wm_class'"
xprop -id "$WID" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON |
    sed -n 's/^_NET_WM_ICON=//p' >actual.txt
grep -q "[0-9]" actual.txt || fail "the main window has no _NET_WM_ICON property"
cmp -s actual.txt expected.txt ||
    fail "the window icon differs from the 48 px rendering: $(head -c 200 actual.txt)"

echo "PASS: window_identity"
