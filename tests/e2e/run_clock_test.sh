#!/usr/bin/env bash
# The Run window's clock with real clicks and keys: a transition on 3s/X1
# shows the time it has left beside it, Wait moves the clock by the duration
# typed and the transition fires once its 3 s are over; after Reset, real
# time at x10 fires it again with no Wait.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
# Steps 1, 2 at cells (3, 2), (3, 6); transition 1 at (3, 4) on 3s/X1, 2 at (3, 8) on a.
two_step_chart timer.gt '"a": bool' 3s/X1 a
"$KVQ" timer.gt 2>"$KVQ_STDERR" &
pid=$!
WID=$(wait_window "$MAIN_TITLE") || fail "main window did not appear"
sleep 0.5

# The pixels left of transition 1's number (the bar is centred on (100, 180),
# the number ends at 85), as text: one line per pixel.
left_of_t1() { import -window "$WID" -crop 75x20+10+170 +repage txt:- 2>/dev/null | tail -n +2; }
# How many of them are blue: the time left is written in dark blue.
blue_left_of_t1() {
    left_of_t1 | sed -n 's/.*: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '$3 > $1 + 60 && $3 > $2 + 60 { n++ } END { print n + 0 }'
}
token1() { pixel 100 127; }
token2() { pixel 100 247; }
# Types a duration in the field beside Wait, over what it held.
type_duration() {
    click_in "$RUN" 205 $((HEIGHT - 57))
    xdotool key ctrl+a
    type_keys "$1"
}

click_in "$WID" 555 35   # Run
RUN=$(wait_window '^Run$') || fail "the Run window did not appear"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$RUN")"
[ "$(token1)" = "#000000" ] || fail "no token in step 1 at start: $(token1)"
[ "$(blue_left_of_t1)" -gt 0 ] || fail "no time left written beside transition 1"
shown_at_0=$(left_of_t1)

type_duration 2s
click_in "$RUN" 280 $((HEIGHT - 57))   # Wait
[ "$(token1)" = "#000000" ] || fail "step 1 was left before its 3 s"
[ "$(left_of_t1)" != "$shown_at_0" ] || fail "the time left did not change after Wait 2s"

type_duration 1s
xdotool key Return   # Enter in the field waits too
sleep 0.4
[ "$(token2)" = "#000000" ] || fail "no token in step 2 after 3 s: $(token2)"
[ "$(token1)" = "#FFFFFF" ] || fail "a token left in step 1 after 3 s"
[ "$(blue_left_of_t1)" -eq 0 ] || fail "a time left still written once transition 1 fired"

click_in "$RUN" 230 $((HEIGHT - 95))   # Reset
[ "$(token1)" = "#000000" ] || fail "no token in step 1 after Reset"
click_in "$RUN" 130 $((HEIGHT - 20))   # x10
click_in "$RUN" 60 $((HEIGHT - 20))    # Real time
for ((i = 0; i < 100; i++)); do
    [ "$(token2)" = "#000000" ] && break
    sleep 0.1
done
[ "$(token2)" = "#000000" ] || fail "real time at x10 did not fire transition 1"

click_in "$WID" 555 35   # Run again: back to editing, real time ends with the window
[ "$(token2)" = "#FFFFFF" ] || fail "a token stayed after leaving Run"
quit_by_menu
echo "PASS: run_clock"
