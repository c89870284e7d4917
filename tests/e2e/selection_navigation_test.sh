#!/usr/bin/env bash
# Finding one's way in a chart of 10,000 steps in the real kvq: Ctrl+F asks
# for a number and brings transition 5000 to the middle of the sheet, ringed
# in magenta (read back from the window); a number that does not exist says
# so; Ctrl+0 shows the whole chart at the smallest scale, where step 1 lies
# in the sheet's top left corner.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
# Step k+1 at column 3 + 6 (k / 50), row 2 + 6 (k % 50), transition k+1 three
# rows below it, leading into the next step.
awk 'BEGIN {
    n = 10000
    printf "Name: large\n\nInput:\n\"a\": bool\nEndInput:\n\nOutput:\nEndOutput:\n\nStep:\n"
    for (k = 0; k < n; k++)
        printf "%s: %d %d %d \n", (k ? "NS" : "IS"), k + 1, 3 + 6 * int(k / 50), 2 + 6 * (k % 50)
    printf "EndStep:\n\nTransition:\n"
    for (k = 0; k < n; k++)
        printf "%d %d %d FR: (%d) TO: (%d)  : \"a\"%s\n", k + 1, 3 + 6 * int(k / 50),
               5 + 6 * (k % 50), k, (k + 1) % n, (k + 1 < n ? "," : "")
    printf "EndTransition:\n\nLink:\nEndLinkTable:\n\nAssertion:\nEndAssertion:  \n\n"
}' >large.gt
note_baseline
start_kvq large.gt
sleep 0.5

# The sheet is 830 x 570 pixels at (10, 60): its middle is (425, 345). At
# scale 30 a transition's bar is 20 pixels wide; the ring stands a quarter
# cell and five pixels beyond it.
focus "$WID"
xdotool key ctrl+f
box=$(wait_box) || fail "Ctrl+F asked nothing"
focus "$box"
xdotool type --delay 40 'T5000'
xdotool key Return
wait_no_box || fail "the Go to box did not close"
sleep 0.5
bar=$(window_pixel "$WID" 425 345)
ring=$(window_pixel "$WID" 403 345)
[ "$bar" = "#000000" ] || fail "transition 5000 is not in the middle of the sheet: $bar"
[ "$ring" = "#FF00FF" ] || fail "transition 5000 is not ringed: $ring"

focus "$WID"
xdotool key ctrl+f
box=$(wait_box) || fail "Ctrl+F asked nothing the second time"
focus "$box"
xdotool type --delay 40 '20000'
xdotool key Return
sleep 0.5
message=$(wait_box) || fail "an unknown number said nothing"
focus "$message"
xdotool key Return
wait_no_box || fail "the message did not close"

# Scale 5: step 1 at cell (3, 2); the chart's left edge (transition 1's
# number, two cells left of its bar) and top edge (a cell above step 1) at
# the sheet's: the step's square is centred on (20, 65).
focus "$WID"
xdotool key ctrl+0
sleep 1
step1=$(window_pixel "$WID" 20 65)
[ "$step1" = "#FFFFFF" ] || fail "Ctrl+0 does not show step 1 in the top left corner: $step1"

stop_kvq
echo "PASS: selection_navigation"
