#!/usr/bin/env bash
# Where the real kvq writes, driven by real keys and clicks: a chart opened
# from another folder is saved in that folder under the name typed in the
# chooser, exactly as typed; a full path typed in the Load chooser opens that
# file; an export proposes the chart's folder; saving over another file asks
# first. The title names the open file and marks unsaved changes.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
note_baseline
mkdir orig
cp "$3/examples/tank.gt" orig/tank.gt
cp "$3/examples/tank.gt" other.gt
"$KVQ" orig/tank.gt 2>"$KVQ_STDERR" &
pid=$!

WID=$(wait_window '^tank\.gt — kvq$') || fail "no window titled 'tank.gt — kvq'"
sleep 0.5

# The chooser's window, once the keys that open it are pressed.
open_chooser() {
    focus "$WID"
    xdotool key "$1"
    chooser=$(wait_window "^$2\$") || fail "the chooser '$2' did not appear"
    focus "$chooser"
}

# An edit marks the title; a click on free sheet in Ins mode adds a step.
click_at 700 500
wait_window '^tank\.gt\* — kvq$' >/dev/null || fail "no unsaved-changes mark after an edit: $(xdotool getwindowname "$WID")"

# Save, a name typed: written beside the open chart, under that very name.
open_chooser ctrl+s 'save gt file'
type_keys 'pas'
xdotool key Return
wait_file orig/pas.gt
[ ! -e pas.gt ] || fail "saved in the current folder instead of the chart's"
wait_window '^pas\.gt — kvq$' >/dev/null || fail "title after the save: $(xdotool getwindowname "$WID")"

# Load, a full path typed.
open_chooser ctrl+o 'gt file selection'
type_keys "$work/other.gt"
xdotool key Return
wait_window '^other\.gt — kvq$' >/dev/null || fail "other.gt was not opened: $(xdotool getwindowname "$WID")"

# File > Export SVG (eighth entry shown: New, Name, Load, Save, Export, About,
# Quit, Export SVG): the chooser opens in the chart's folder, here the
# current one, and takes the name typed.
file_menu 8
chooser=$(wait_window '^export svg file$') || fail "the SVG chooser did not appear"
focus "$chooser"
type_keys 'picture.svg'
xdotool key Return
wait_file picture.svg

# Save over another chart's file: asked first; Escape cancels, the file stays.
before=$(cksum <orig/tank.gt)
open_chooser ctrl+s 'save gt file'
type_keys "$work/orig/tank.gt"
xdotool key Return
box=$(wait_box) || fail "no question before replacing orig/tank.gt"
focus "$box"
xdotool key Escape
wait_no_box || fail "the question did not close"
[ "$(cksum <orig/tank.gt)" = "$before" ] || fail "orig/tank.gt was replaced without asking"

focus "$WID"
xdotool key ctrl+q
wait_exit "$pid" 10 || fail "kvq did not end after Ctrl+Q"
pid=
[ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Ctrl+Q"
echo "PASS: files_and_title"
