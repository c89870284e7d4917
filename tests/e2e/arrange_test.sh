#!/usr/bin/env bash
# Opens the tank example in the real kvq with every element piled on one
# cell, picks File > Arrange with the mouse and keys, and checks the sheet
# is drawn anew; Ctrl+Z brings back the sheet as it was, pixel for pixel,
# and Ctrl+Y the arranged one. The chart saved then is the one kvq-tool
# arrange writes.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
TOOL=$(realpath "$2")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
# Every step and transition on cell (0, 0), the links as they were.
tr -d '\r' <"$3/examples/tank.gt" |
    sed -E -e 's/^(IS|NS): ([0-9]+) [0-9-]+ [0-9-]+ $/\1: \2 0 0 /' \
        -e 's/^([0-9]+) [0-9-]+ [0-9-]+ FR:/\1 0 0 FR:/' >piled.gt
grep -qF "IS: 1 0 0 " piled.gt || fail "piled.gt was not made: $(cat piled.gt)"
"$TOOL" arrange piled.gt expected.gt 2>"$work/tool.txt" || fail "kvq-tool arrange failed: $(cat "$work/tool.txt")"

# The pixels of the sheet (the main window below its top bar, where a
# button keeps the focus ring of the last menu used), as a PNG image.
shot() {
    import -window "$WID" png:- 2>/dev/null | convert - -crop +0+55 +repage "$1" ||
        fail "cannot read the window's pixels"
}
# The number of pixels in which two images differ.
pixels_apart() { compare -metric AE "$1" "$2" null: 2>&1; }

note_baseline
start_kvq piled.gt
shot piled.png

# File > Arrange (eleventh entry shown: New, Name, Load, Save, Export, About,
# Quit, Export SVG, Export PLCopen, Import PLCopen, Arrange).
file_menu 11
sleep 0.5
shot arranged.png
[ "$(pixels_apart piled.png arranged.png)" != 0 ] || fail "Arrange left the sheet as it was"
[ "$(xdotool getwindowname "$WID")" = "piled.gt* — kvq" ] ||
    fail "the title does not show the change: $(xdotool getwindowname "$WID")"

# One Ctrl+Z takes the whole arrangement back; Ctrl+Y does it again. Each
# row: the keys, the sheet they must bring back, the shot taken after them.
while read -r -u 3 keys expected after; do
    focus "$WID"
    xdotool key "$keys"
    sleep 0.5
    shot "$after"
    n=$(pixels_apart "$expected" "$after")
    [ "$n" = 0 ] || fail "after $keys, $n pixels differ from $expected"
done 3<<'ROWS'
ctrl+z piled.png undone.png
ctrl+y arranged.png redone.png
ROWS

# Saved, the chart is the one kvq-tool arrange writes.
focus "$WID"
xdotool key ctrl+s
chooser=$(wait_window '^save gt file$') || fail "Save did not open the save chooser"
focus "$chooser"
type_keys 'expected_by_kvq.gt'
xdotool key Return
wait_file expected_by_kvq.gt
sleep 0.3
# The file names the module after itself; the rest is the same.
diff <(sed 1d expected.gt) <(sed 1d expected_by_kvq.gt) >"$work/diff.txt" ||
    fail "the chart arranged in kvq differs from kvq-tool arrange's: $(cat "$work/diff.txt")"
echo "PASS: arrange"
