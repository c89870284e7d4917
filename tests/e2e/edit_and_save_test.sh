#!/usr/bin/env bash
# Draws a small chart with the mouse in the real kvq (step, transition, step,
# two links), names it and saves it through the File menu, checks the file,
# then quits: the program must end with status 0.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
TOOL=$(realpath "$2")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
note_baseline
"$KVQ" 2>"$KVQ_STDERR" &
pid=$!

WID=$(wait_window "$MAIN_TITLE") || fail "main window did not appear"
sleep 0.5

# Ins mode at scale 30, sheet at (10, 60): cell (3, 2) is centred on (100, 120).
click_at 100 120   # step 1 at cell (3, 2)
click_at 100 180   # transition 1 at cell (3, 4)
click_at 100 240   # step 2 at cell (3, 6)
drag_from_to 100 120 100 180   # step 1 -> transition 1
drag_from_to 100 180 100 240   # transition 1 -> step 2

# File > Name (second item).
file_menu 2
box=$(wait_box) || fail "the name box did not appear"
focus "$box"
xdotool type --delay 40 'e2e_chart'
xdotool key Return
wait_no_box || fail "the name box did not close"

# File > Save (fourth item); the chooser works in kvq's directory.
file_menu 4
chooser=$(wait_window '^save gt file$') || fail "the save chooser did not appear"
focus "$chooser"
type_keys 'drawn.gt'
xdotool key Return

wait_file drawn.gt
sleep 0.3

has() { grep -qF -- "$1" drawn.gt || fail "drawn.gt lacks '$1'"; }
has "Name: drawn"
has "NS: 1 3 2 "
has "NS: 2 3 6 "
has "1 3 4 FR: (0) TO: (1) "
tr -d '\r' <drawn.gt | grep -A2 'BeginLink: Conv:' | grep -q 'IdentS: 0 ' || fail "no link from step 1 into the transition"
tr -d '\r' <drawn.gt | grep -A2 'BeginLink: Div:' | grep -q 'IdentS: 1 ' || fail "no link from the transition to step 2"

# kvq reads back what it wrote, and writes it again unchanged.
"$TOOL" rewrite drawn.gt again.gt >/dev/null 2>"$work/tool.txt" || fail "kvq-tool cannot read drawn.gt: $(cat "$work/tool.txt")"
cmp -s drawn.gt again.gt || fail "drawn.gt does not survive a read and write"

# File > Quit (seventh item: New, Name, Load, Save, Export, About, Quit).
file_menu 7
wait_exit "$pid" 10 || fail "kvq did not end after Quit"
pid=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Quit"
echo "PASS: edit_and_save"
