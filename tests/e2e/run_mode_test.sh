#!/usr/bin/env bash
# Plays a chart in the real kvq with real clicks: the Run button opens the
# Run window, its controls change an input and run an instant, and the sheet
# shows the tokens and the transition that fires next as pixels; the Run
# button again closes the window and the tokens go. Then quits with status 0.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
# Steps 1, 2 at cells (3, 2), (3, 6); transition 1 at (3, 4) on a, 2 at (3, 8) on go.
two_step_chart chain.gt $'"a": bool\n"go": event' a go
"$KVQ" chain.gt 2>"$KVQ_STDERR" &
pid=$!
WID=$(wait_window "$MAIN_TITLE") || fail "main window did not appear"
sleep 0.5
# Sheet at (10, 60), scale 30: cell (x, y) is centred on (30x + 10, 30y + 60);
# a token sits a quarter cell below the step's centre.
step1=$(pixel 100 127)
step2=$(pixel 100 247)
bar1=$(pixel 100 180)
[ "$step1" = "#FFFFFF" ] && [ "$step2" = "#FFFFFF" ] || fail "tokens before Run: $step1 $step2"
[ "$bar1" = "#000000" ] || fail "transition 1 before Run: $bar1"

click_in "$WID" 555 35   # Run
RUN=$(wait_window '^Run$') || fail "the Run window did not appear"
sleep 0.3
[ "$(pixel 100 127)" = "#000000" ] || fail "no token in initial step 1: $(pixel 100 127)"
[ "$(pixel 100 247)" = "#FFFFFF" ] || fail "a token in step 2 at start"

click_in "$RUN" 40 78    # the check button of input a, first in the list
firable=$(pixel 100 180)
case "$firable" in
    "#000000" | "#C0C0C0" | "") fail "transition 1 not marked firable after a=1: $firable" ;;
esac

eval "$(xdotool getwindowgeometry --shell "$RUN")"
click_in "$RUN" 140 $((HEIGHT - 95))   # Instant, above the clock's two rows
[ "$(pixel 100 127)" = "#FFFFFF" ] || fail "token left in step 1 after the instant"
[ "$(pixel 100 247)" = "#000000" ] || fail "no token in step 2 after the instant"
[ "$(pixel 100 180)" = "#000000" ] || fail "transition 1 still marked after the instant"

click_in "$WID" 555 35   # Run again: back to editing
for ((i = 0; i < 30; i++)); do
    [ -z "$(xdotool search --onlyvisible --name '^Run$' 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Run$' 2>/dev/null)" ] || fail "the Run window stayed"
[ "$(pixel 100 247)" = "#FFFFFF" ] || fail "a token stayed after leaving Run"

quit_by_menu
echo "PASS: run_mode"
