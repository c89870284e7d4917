#!/usr/bin/env bash
# The qualifier of an action chosen with real clicks and keys in the step
# dialog: S picked in the row's menu is what Save writes, and what the
# dialog shows and keeps after the chart is loaded again.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
note_baseline
# Step 1 at cell (3, 2) holds an N action on the bool output M.
cat >lamp.gt <<'GT'
Name: lamp
Input:
"a": bool
EndInput:
Output:
"M": bool
EndOutput:
Step:
IS: 1 3 2 
Action:
0 "N" : "1"
EndAction:
NS: 2 3 6 
EndStep:
Transition:
1 3 4 FR: (0) TO: (1)  : "a",
2 3 8 FR: (1) TO: (0)  : "!a"
EndTransition:
Link:
EndLinkTable:
Assertion:
EndAssertion:
GT

# Opens the step dialog on step 1 in Edit mode; sets DIALOG.
open_step_dialog() {
    click_at 705 35    # Edit
    click_at 100 120   # step 1 (sheet at (10, 60), scale 30)
    DIALOG=$(wait_box) || fail "the step dialog did not appear"
    sleep 0.3
}
# Ok, then File > Save onto the open file, and waits for the file to change.
ok_and_save() {
    local before
    before=$(stat -c %Y.%s lamp.gt; md5sum <lamp.gt)
    xdotool mousemove --window "$DIALOG" 65 430 click 1
    wait_no_box || fail "the step dialog did not close"
    file_menu 4
    chooser=$(wait_window '^save gt file$') || fail "the save chooser did not appear"
    focus "$chooser"
    xdotool key Return
    for ((i = 0; i < 50; i++)); do
        [ "$(stat -c %Y.%s lamp.gt; md5sum <lamp.gt)" != "$before" ] && return 0
        sleep 0.1
    done
    fail "Save did not write lamp.gt"
}

"$KVQ" lamp.gt 2>"$KVQ_STDERR" &
pid=$!
WID=$(wait_window "$MAIN_TITLE") || fail "main window did not appear"
sleep 0.5
open_step_dialog
# Row 0's qualifier sits between its two fields (281, 90, 28 x 20): its menu
# offers N, S, R; the second item is S.
xdotool mousemove --window "$DIALOG" 295 100 click 1
sleep 0.5
xdotool key Down Down Return
sleep 0.3
ok_and_save
grep -qF '0 "S" : "1"' lamp.gt || fail "Save did not write the S chosen: $(grep -A2 '^Action:' lamp.gt)"
quit_by_menu

# Loaded again: Ok with no change keeps S.
"$KVQ" lamp.gt 2>"$KVQ_STDERR" &
pid=$!
WID=$(wait_window "$MAIN_TITLE") || fail "main window did not appear again"
sleep 0.5
open_step_dialog
touch -d '2000-01-01' lamp.gt   # so that the write shows
ok_and_save
grep -qF '0 "S" : "1"' lamp.gt || fail "S was not kept after loading: $(grep -A2 '^Action:' lamp.gt)"
quit_by_menu
echo "PASS: step_qualifier"
