#!/usr/bin/env bash
# Opens a chart in the real kvq, checks that Escape leaves the window open,
# adds a step and a transition with the mouse, takes the transition back
# with Ctrl+Z, quits with Ctrl+Q, answers the unsaved-changes box with
# Return (Save), saves through the chooser, and checks the file holds the
# step without the transition; the program ends with status 0.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
cat >start.gt <<'CHART'
Name: start

Input:
EndInput:

Output:
EndOutput:

Step:
IS: 1 3 2 
EndStep:

Transition:

EndTransition:

Link:
EndLinkTable:

Assertion:
EndAssertion:  

CHART
note_baseline
start_kvq start.gt

focus "$WID"
xdotool key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Escape ended kvq"
[ -n "$(xdotool search --onlyvisible --name "$MAIN_TITLE" 2>/dev/null)" ] || fail "Escape closed the main window"

# Ins mode at scale 30, sheet at (10, 60): cell (X, Y) is centred on (10 + 30 X, 60 + 30 Y).
click_at 100 240   # step 2 at cell (3, 6)
click_at 220 240   # transition 1 at cell (7, 6)
focus "$WID"
xdotool key ctrl+z  # the transition goes
sleep 0.3
xdotool key ctrl+q
box=$(wait_box) || fail "quitting with unsaved changes asked nothing"
focus "$box"
xdotool key Return  # Save
chooser=$(wait_window '^save gt file$') || fail "Save did not open the save chooser"
focus "$chooser"
type_keys 'result.gt'
xdotool key Return

wait_exit "$pid" 10 || fail "kvq did not end after the chart was saved"
pid=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Quit"
[ -s result.gt ] || fail "result.gt was not written"
grep -qF "NS: 2 3 6 " result.gt || fail "result.gt lacks the new step: $(cat result.gt)"
grep -qF "7 6 FR:" result.gt && fail "result.gt holds the transition that was undone: $(cat result.gt)"
grep -qF "IS: 1 3 2 " start.gt || fail "start.gt changed"
echo "PASS: undo_and_unsaved_changes"
