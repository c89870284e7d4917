# Helpers for driving the real kvq with X events on a bare X server (no
# window manager). Sourced by the end-to-end tests. Every wait is bounded.

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${KVQ_STDERR:-}" ] && [ -s "$KVQ_STDERR" ]; then
        echo "--- kvq stderr:" >&2
        cat "$KVQ_STDERR" >&2
    fi
    exit 1
}

# The main window's title: the open chart's file name, with '*' while it has
# unsaved changes, then " — kvq"; "kvq" alone without a file.
MAIN_TITLE='^(.* — )?kvq$'

# Waits for a shown window whose title matches the regex; prints its id.
wait_window() {
    local id
    id=$(timeout "${2:-15}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] || return 1
    echo "$id"
}

# Starts kvq on the given arguments, its stderr into $KVQ_STDERR, and waits
# for its main window and half a second more: sets pid and WID.
start_kvq() {
    "$KVQ" "$@" 2>"$KVQ_STDERR" &
    pid=$!
    WID=$(wait_window "$MAIN_TITLE") || fail "main window did not appear"
    sleep 0.5
}

# Ends the kvq that start_kvq started.
stop_kvq() {
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
}

# Untitled windows that the X server shows before kvq starts; call once first.
note_baseline() {
    BASELINE=" $(xdotool search --onlyvisible --name '^$' 2>/dev/null | tr '\n' ' ') "
}

# The shown, untitled windows at least 100 pixels wide that kvq opened (the
# toolkit's message, alert and input boxes).
boxes() {
    local id w
    for id in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
        case "$BASELINE" in *" $id "*) continue ;; esac
        w=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
        if [ -n "$w" ] && [ "$w" -ge 100 ]; then echo "$id"; fi
    done
}

# Waits for a box; prints its id.
wait_box() {
    local i id
    for ((i = 0; i < 150; i++)); do
        id=$(boxes | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until no box is shown any more.
wait_no_box() {
    local i
    for ((i = 0; i < 100; i++)); do
        [ -z "$(boxes)" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits for file $1 to be written (not empty), or fails.
wait_file() {
    local i
    for ((i = 0; i < 50; i++)); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "$1 was not written"
}

# Waits up to $2 seconds for process $1 to end; sets EXIT_STATUS.
wait_exit() {
    local i
    for ((i = 0; i < ${2:-10} * 10; i++)); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            EXIT_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Gives the keyboard to a window and puts the pointer over it.
focus() {
    xdotool mousemove --window "$1" 20 20
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.2
}

# Pointer movement in window coordinates, reported as a motion to kvq.
point() {
    xdotool mousemove --window "$WID" $(($1 - 1)) "$2"
    sleep 0.1
    xdotool mousemove --window "$WID" "$1" "$2"
    sleep 0.15
}

# The colour of a pixel of the window $WID, as #RRGGBB.
pixel() {
    import -window "$WID" -crop "1x1+$1+$2" +repage txt:- 2>/dev/null |
        sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | head -n 1
}

click_at() {
    point "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.3
}

# Press at (x1, y1), move in steps to (x2, y2), release there.
drag_from_to() {
    local k
    point "$1" "$2"
    xdotool mousedown 1
    sleep 0.1
    for k in 1 2 3 4; do
        xdotool mousemove --window "$WID" $(($1 + ($3 - $1) * k / 4)) $(($2 + ($4 - $2) * k / 4))
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.3
}

# The colour of pixel (x, y) of window $1, as #RRGGBB.
window_pixel() {
    import -window "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p' | head -n 1
}

# Saves the chart of window $1 with Ctrl+S as file $2 (in kvq's folder) and
# waits until it is written.
save_as() {
    local chooser
    rm -f "$2"
    focus "$1"
    xdotool key ctrl+s
    chooser=$(wait_window '^save gt file$') || fail "Save did not open the save chooser"
    focus "$chooser"
    type_keys "$2"
    xdotool key Return
    wait_file "$2"
    sleep 0.3
}

# Writes chart file $1 (named after it, without ".gt"): steps 1 (initial)
# and 2 at cells (3, 2) and (3, 6), transition 1 at (3, 4) from step 1 to 2
# on receptivity $3, transition 2 at (3, 8) back on $4; $2 holds the input
# declarations, one '"name": type' line each.
two_step_chart() {
    printf '%s\n' "Name: ${1%.gt}" "Input:" "$2" "EndInput:" "Output:" "EndOutput:" \
        "Step:" "IS: 1 3 2 " "NS: 2 3 6 " "EndStep:" "Transition:" \
        "1 3 4 FR: (0) TO: (1)  : \"$3\"," "2 3 8 FR: (1) TO: (0)  : \"$4\"" \
        "EndTransition:" "Link:" "EndLinkTable:" "Assertion:" "EndAssertion:" >"$1"
}

# A click at window coordinates (x, y) of window $1, pressed and released
# slowly, as a hand does.
click_in() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.4
}

# File > Quit, then kvq ($pid) must end with status 0.
quit_by_menu() {
    file_menu 7
    wait_exit "$pid" 10 || fail "kvq did not end after Quit"
    pid=
    [ "$EXIT_STATUS" -eq 0 ] || fail "exit status $EXIT_STATUS after Quit"
}

# Picks the item of the File menu reached with n presses of Down.
file_menu() {
    focus "$WID"
    xdotool mousemove --window "$WID" 50 35 click 1
    sleep 0.5
    local k
    for ((k = 0; k < $1; k++)); do
        xdotool key Down
    done
    sleep 0.1
    xdotool key Return
    sleep 0.3
}

# Types text as a user does, one key after the other.
type_keys() {
    xdotool type --delay 40 -- "$1"
    sleep 0.1
}

# The X server resets when its last client leaves; a client that waits for a
# window that never comes keeps it up between runs of kvq. Prints nothing;
# sets KEEPER to its process id (ended by end_scratch_session).
keep_display_open() {
    xdotool search --sync --name '^kvq-e2e-never-shown$' >/dev/null 2>&1 &
    KEEPER=$!
    sleep 0.3
}

# A scratch folder to work in (the current directory from now on), with kvq's
# stderr file; on exit kvq ($pid) and the display keeper are ended and the
# folder removed. Keeps the display open for the whole test.
start_scratch_session() {
    work=$(mktemp -d)
    KVQ_STDERR=$work/stderr.txt
    pid=
    KEEPER=
    trap end_scratch_session EXIT
    cd "$work" || exit 1
    keep_display_open
}

end_scratch_session() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [ -n "$KEEPER" ] && kill "$KEEPER" 2>/dev/null && wait "$KEEPER" 2>/dev/null
    rm -rf "$work"
}
