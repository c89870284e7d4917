#!/usr/bin/env bash
# A press acts on what lies under it, even when kvq hears of no pointer
# motion before it: the motion and the press come at once, as a tap, a pen
# or a remote desktop send them. In Ins a tap on a free cell, with the
# pointer last reported on a step, makes the next element there; in Del a
# tap on a step right after deleting another deletes it.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
note_baseline
"$KVQ" 2>"$KVQ_STDERR" &
pid=$!
WID=$(wait_window '^kvq$') || fail "main window did not appear"
sleep 0.5

# The motion to (x, y) and a click there, sent together.
tap_at() {
    xdotool mousemove --window "$WID" "$1" "$2" click 1
    sleep 0.5
}

# Ins at scale 30, sheet at (10, 60): cell (X, Y) is centred on (30X + 10, 30Y + 60).
free=$(pixel 600 500)   # the sheet where nothing is drawn
click_at 100 120   # step 1 at cell (3, 2)
point 100 120      # the pointer rests on the new step
tap_at 250 120     # cell (8, 2): transition 1
[ -z "$(boxes)" ] || fail "a tap on a free cell was taken for a gesture from step 1"
[ "$(pixel 250 120)" != "$free" ] || fail "no transition at the tap"
click_at 400 120   # step 2 at cell (13, 2)
[ "$(pixel 400 125)" != "$free" ] || fail "step 2 not drawn"

click_at 765 35    # Del
click_at 100 120   # step 1 goes
tap_at 400 120     # step 2, tapped right after
[ "$(pixel 400 125)" = "$free" ] || fail "a tap on step 2 right after a deletion deleted nothing"
[ "$(pixel 250 120)" != "$free" ] || fail "the transition went too"

echo "PASS: press_without_motion"
