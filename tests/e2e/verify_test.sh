#!/usr/bin/env bash
# Verify in the real kvq with real clicks: the Verify button explores a small
# chart, the sheet frames its unreachable step and dead transition in amber,
# Replay plays the broken assertion's scenario in the Run window up to the
# breaking instant, and an edit takes the frames away. Then, on a chart that
# takes long, Cancel stops the exploration (the process stops working) and
# the window answers at once. Screenshots go to $KVQ_SHOTS when it is set.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
. "$3/tests/e2e/kvq_x_helpers.sh"

AMBER="#FFA000"
shot() { [ -n "${KVQ_SHOTS:-}" ] && import -window root "$KVQ_SHOTS/$1.png" 2>/dev/null; true; }
# CPU ticks the process $pid has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# The colour of a pixel of the main window, 8 bits a channel.
px() { window_pixel "$WID" "$1" "$2"; }

start_scratch_session
# Steps 1, 2 at cells (3, 2), (3, 6) and 4 at (8, 6); transition 1 at (3, 4)
# takes 1 to 2 on a, 2 at (3, 8) back on !a, 3 at (8, 4) to step 4 on b * !b.
printf '%s\n' "Name: demo" "Input:" '"a": bool' '"b": bool' "EndInput:" "Output:" "EndOutput:" \
    "Step:" "IS: 1 3 2 " "NS: 2 3 6 " "NS: 4 8 6 " "EndStep:" "Transition:" \
    '1 3 4 FR: (0) TO: (1)  : "a",' '2 3 8 FR: (1) TO: (0)  : "!a",' \
    '3 8 4 FR: (0) TO: (2)  : "b * !b"' "EndTransition:" "Link:" "EndLinkTable:" \
    "Assertion:" '"!X2",' '"X1 + X2"' "EndAssertion:" >demo.gt
"$KVQ" demo.gt 2>"$KVQ_STDERR" &
pid=$!
WID=$(wait_window "$MAIN_TITLE") || fail "main window did not appear"
sleep 0.5
# Sheet at (10, 60), scale 30: cell (x, y) is centred on (30x + 10, 30y + 60);
# the amber band stands 4 to 6 pixels off an element's box.
[ "$(px 230 240)" != "$AMBER" ] || fail "step 4 framed before Verify"

click_in "$WID" 315 35   # Verify
VER=$(wait_window '^Verify$') || fail "the Verify window did not appear"
for ((i = 0; i < 50; i++)); do
    [ "$(px 230 240)" = "$AMBER" ] && break
    sleep 0.1
done
shot verify-report
[ "$(px 230 240)" = "$AMBER" ] || fail "unreachable step 4 not framed: $(px 230 240)"
[ "$(px 250 172)" = "$AMBER" ] || fail "dead transition 3 not framed: $(px 250 172)"
[ "$(px 80 120)" != "$AMBER" ] || fail "reachable step 1 framed"
[ "$(px 80 240)" != "$AMBER" ] || fail "reachable step 2 framed"

click_in "$VER" 50 275   # Replay, the broken assertion being chosen
sleep 0.5; shot verify-after-replay-click
RUN=$(wait_window '^Run$') || fail "Replay did not open the Run window"
sleep 0.3
[ "$(px 100 127)" = "#000000" ] || fail "no token in step 1 at start-up"
eval "$(xdotool getwindowgeometry --shell "$RUN")"
click_in "$RUN" 50 $((HEIGHT - 18))   # Next
[ "$(px 100 247)" = "#000000" ] || fail "no token in step 2 after the scenario's line"
[ "$(px 100 127)" = "#FFFFFF" ] || fail "token left in step 1 after the scenario's line"
shot verify-replay-end
[ "$(px 230 240)" = "$AMBER" ] || fail "the frames went in Run"

click_in "$WID" 555 35   # Run: back to editing
for ((i = 0; i < 30; i++)); do
    [ -z "$(xdotool search --onlyvisible --name '^Run$' 2>/dev/null)" ] && break
    sleep 0.1
done
click_at 430 120         # Ins: a new step at cell (14, 2), an edit
[ "$(px 230 240)" != "$AMBER" ] || fail "the frame of step 4 stayed after an edit"
[ "$(px 250 172)" != "$AMBER" ] || fail "the frame of transition 3 stayed after an edit"
shot verify-after-edit
click_in "$VER" 430 275  # Close
for ((i = 0; i < 30; i++)); do
    [ -z "$(xdotool search --onlyvisible --name '^Verify$' 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Verify$' 2>/dev/null)" ] || fail "Close left the Verify window"
kill "$pid" && wait "$pid" 2>/dev/null   # the edited chart is not kept
pid=

# Ten loops of four steps, each turned by its own input: about a million states.
{
    echo "Name: long"; echo "Input:"
    for k in $(seq 0 9); do echo "\"x$k\": bool"; done
    echo "EndInput:"; echo "Output:"; echo "EndOutput:"; echo "Step:"
    for k in $(seq 0 9); do for j in 0 1 2 3; do
        [ $j -eq 0 ] && kind=IS || kind=NS
        echo "$kind: $((4 * k + j + 1)) $((4 * j)) $((6 * k)) "
    done; done
    echo "EndStep:"; echo "Transition:"
    for k in $(seq 0 9); do for j in 0 1 2 3; do
        t=$((4 * k + j)); not=; [ $((j % 2)) -eq 1 ] && not='!'
        sep=,; [ $t -eq 39 ] && sep=
        echo "$((t + 1)) $((4 * j + 2)) $((6 * k)) FR: ($t) TO: ($((4 * k + (j + 1) % 4)))  : \"${not}x$k\"$sep"
    done; done
    echo "EndTransition:"; echo "Link:"; echo "EndLinkTable:"; echo "Assertion:"
    echo '"!(X1 * X2)"'; echo "EndAssertion:"
} >long.gt
"$KVQ" long.gt 2>"$KVQ_STDERR" &
pid=$!
WID=$(wait_window "$MAIN_TITLE") || fail "main window did not appear"
sleep 0.5
click_in "$WID" 315 35   # Verify
VER=$(wait_window '^Verify$') || fail "the Verify window did not appear"
sleep 1
shot verify-exploring
before=$(cpu_ticks)
sleep 1
working=$(($(cpu_ticks) - before))
[ "$working" -ge 20 ] || fail "the exploration does not seem to run: $working ticks in a second"
eval "$(xdotool getwindowgeometry --shell "$VER")"
click_in "$VER" $((WIDTH - 50)) 275   # Cancel
sleep 0.5
before=$(cpu_ticks)
sleep 1
idle=$(($(cpu_ticks) - before))
[ "$idle" -le 15 ] || fail "the exploration went on after Cancel: $idle ticks in a second"
shot verify-cancelled
# The window answers: Close closes the Verify window, Quit ends kvq.
click_in "$VER" $((WIDTH - 50)) 275   # Close
for ((i = 0; i < 30; i++)); do
    [ -z "$(xdotool search --onlyvisible --name '^Verify$' 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Verify$' 2>/dev/null)" ] || fail "Close left the Verify window"
quit_by_menu
echo "PASS: verify"
