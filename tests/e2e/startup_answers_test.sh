#!/usr/bin/env bash
# The real kvq's command-line answers: version, help and option error go to
# stderr and a message box and end with status 0 once the box is closed; a
# missing chart shows "FILE NOT FOUND!" and kvq keeps running; three words
# are ignored.
# Args: kvq path, kvq-tool path, source root, project version. Needs an X
# display (Xvfb).
set -u
KVQ=$(realpath "$1")
VERSION=$4
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
note_baseline

usage='kvq <file.gt> [-nocheck] 

  or kvq -v
  or kvq -h

  -v: version
  -h: this help

  options:
   -nocheck : no check receptivities
'
printf 'kvq version: %s\n' "$VERSION" >expected_v
printf '%s\n' "$usage" >expected_h
printf 'Error: unknown option ...\n %s\n' "$usage" >expected_err

# Runs kvq with the given words, closes the box it shows with Enter, and
# checks stderr against the expected file and the exit status.
answer() {
    local expected=$1
    shift
    "$KVQ" "$@" 2>"$KVQ_STDERR" &
    pid=$!
    local box
    box=$(wait_box) || fail "kvq $*: no message box"
    [ -z "$(xdotool search --onlyvisible --name "$MAIN_TITLE" 2>/dev/null)" ] || fail "kvq $*: main window still shown"
    focus "$box"
    xdotool key Return
    wait_exit "$pid" 10 || fail "kvq $*: did not end after the box was closed"
    pid=
    [ "$EXIT_STATUS" -eq 0 ] || fail "kvq $*: exit status $EXIT_STATUS"
    cmp -s "$KVQ_STDERR" "$expected" || fail "kvq $*: stderr differs: $(od -c "$KVQ_STDERR" | head -20)"
}

answer expected_v -v
answer expected_h -h
answer expected_err chart.gt -x
answer expected_err -nocheck chart.gt
answer expected_err -v -h
answer expected_v -scheme plastic -v

# Runs kvq until its main window shows, then quits through the File menu.
quit_running() {
    WID=$(wait_window "$MAIN_TITLE") || fail "$1: main window did not appear"
    [ -z "$(boxes)" ] || fail "$1: unexpected box"
    file_menu 7
    wait_exit "$pid" 10 || fail "$1: did not end after Quit"
    pid=
    [ "$EXIT_STATUS" -eq 0 ] || fail "$1: exit status $EXIT_STATUS"
}

# A missing chart: the box, then the window without a chart keeps running.
"$KVQ" missing.gt 2>"$KVQ_STDERR" &
pid=$!
box=$(wait_box) || fail "missing chart: no message box"
focus "$box"
xdotool key Return
wait_no_box || fail "missing chart: the box did not close"
grep -q 'FILE NOT FOUND !' "$KVQ_STDERR" || fail "missing chart: no reader diagnostic"
[ -e missing.gt.log ] || fail "missing chart: no trace file"
quit_running "missing chart"

# Three words are ignored: an empty chart and no box.
"$KVQ" a.gt b.gt c.gt 2>"$KVQ_STDERR" &
pid=$!
sleep 1
quit_running "three words"
[ ! -s "$KVQ_STDERR" ] || fail "three words: stderr not empty"

echo "PASS: startup_answers"
