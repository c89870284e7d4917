#!/usr/bin/env bash
# The selection in the real kvq, driven by X events: in Mov mode a rubber
# band from free sheet chooses two steps and a transition, Shift+click adds
# a third step, the chosen elements are drawn light blue (read back from the
# window), a drag on a chosen step moves them all two cells, Delete deletes
# them, and Ctrl+Z takes each gesture back whole: the chart saved at the end
# is the one loaded.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
# Step 1 at cell (4, 1) leads through transition 1 (4, 3) into steps 2 (2, 5)
# and 3 (6, 5) at once; both lead through transition 2 (4, 7) back to step 1.
cat >station.gt <<'CHART'
Name: station

Input:
"a": bool
"b": bool
"go": event
EndInput:

Output:
"M": bool
"E": event
EndOutput:

Step:
IS: 1 4 1 
NS: 2 2 5 
Action:
0 "N" : "a"
EndAction:
NS: 3 6 5 
Action:
1 "P" : "1"
EndAction:
EndStep:

Transition:
1 4 3 FR: (0) TO: (1,2)  : "a * b",
2 4 7 FR: (1,2) TO: (0)  : "go"
EndTransition:

Link:
BeginLink: Conv:
IdentT: 0 Line: 80 40 80 60 EndLine:
IdentS: 0 Line: 80 40 80 20 EndLine:
EndLink:
BeginLink: Div:
IdentT: 0 Line: 80 70 80 60 EndLine:
IdentS: 1 Line: 40 70 40 100 EndLine:
IdentS: 2 Line: 120 70 120 100 EndLine:
EndLink:
BeginLink: Conv:
IdentT: 1 Line: 80 130 80 140 EndLine:
IdentS: 1 Line: 40 130 40 100 EndLine:
IdentS: 2 Line: 120 130 120 100 EndLine:
EndLink:
BeginLink: Div:
IdentT: 1 Line: 80 150 80 140 EndLine:
IdentS: 0 Line: 80 150 80 160 60 160 60 0 80 0 80 20 EndLine:
EndLink:
EndLinkTable:

Assertion:
EndAssertion:  

CHART
note_baseline
start_kvq station.gt

# Scale 30, sheet at (10, 60): cell (x, y) is centred on (10 + 30x, 60 + 30y).
# A point inside a step's square, clear of its number: 12 pixels up and left.
focus "$WID"
xdotool key ctrl+m
sleep 0.3
plain=$(window_pixel "$WID" 57 197)
[ "$plain" = "#FFFFFF" ] || fail "step 2 before the band: $plain"

drag_from_to 40 170 230 290   # round steps 2 and 3 and transition 2
step2=$(window_pixel "$WID" 57 197)
step1=$(window_pixel "$WID" 117 77)
frame=$(window_pixel "$WID" 53 210)   # two pixels left of step 2's square
[ "$step2" = "#7FDAFF" ] || fail "chosen step 2 is drawn $step2"
[ "$frame" = "#006DFF" ] || fail "chosen step 2's frame is drawn $frame"
[ "$step1" = "#FFFFFF" ] || fail "step 1, not chosen, is drawn $step1"

xdotool keydown shift
click_at 130 90               # Shift+click adds step 1
xdotool keyup shift
point 700 500                 # off step 1, which the pointer would turn red
step1=$(window_pixel "$WID" 117 77)
[ "$step1" = "#7FDAFF" ] || fail "Shift+click did not choose step 1: $step1"

drag_from_to 70 210 130 210   # step 2, and all chosen with it, two cells right
save_as "$WID" moved.gt
grep -qF "IS: 1 6 1 " moved.gt || fail "step 1 did not move with the group: $(cat moved.gt)"
grep -qF "NS: 2 4 5 " moved.gt || fail "step 2 did not move: $(cat moved.gt)"
grep -qF "2 6 7 FR:" moved.gt || fail "transition 2 did not move: $(cat moved.gt)"
grep -qF "1 4 3 FR:" moved.gt || fail "transition 1, not chosen, moved: $(cat moved.gt)"

focus "$WID"
xdotool key Delete
sleep 0.3
save_as "$WID" deleted.gt
grep -qE "^(I|N)S: " deleted.gt && fail "Delete left steps: $(cat deleted.gt)"
grep -qF "1 4 3 FR: TO:  : " deleted.gt || fail "transition 1 should stay, unlinked: $(cat deleted.gt)"

focus "$WID"
xdotool key ctrl+z            # the deletion comes back
sleep 0.3
xdotool key ctrl+z            # the group goes back
sleep 0.3
save_as "$WID" back.gt
diff <(tr -d '\r' <back.gt | sed 1d) <(sed 1d station.gt) >/dev/null ||
    fail "two undos do not give the loaded chart back: $(diff <(tr -d '\r' <back.gt | sed 1d) <(sed 1d station.gt))"

stop_kvq
echo "PASS: selection_gestures"
