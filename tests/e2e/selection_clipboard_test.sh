#!/usr/bin/env bash
# Copy and paste between two kvq processes through the desktop clipboard:
# Ctrl+A and Ctrl+C in the first; the clipboard then holds the chart's text
# for any program (read back with xclip); Ctrl+V in the second pastes it at
# the pointer with fresh numbers, declares the signals the second chart
# lacks, and Ctrl+Z takes the paste back whole. Text from elsewhere that is
# no chart is refused with a message and changes nothing.
# Args: kvq path, kvq-tool path, source root. Needs an X display (Xvfb).
set -u
KVQ=$(realpath "$1")
TOOL=$(realpath "$2")
. "$3/tests/e2e/kvq_x_helpers.sh"

start_scratch_session
chart() {  # name, inputs, steps, transitions
    printf 'Name: %s\n\nInput:\n%sEndInput:\n\nOutput:\nEndOutput:\n\nStep:\n%sEndStep:\n\n' "$1" "$2" "$3"
    printf 'Transition:\n%s\nEndTransition:\n\nLink:\nEndLinkTable:\n\nAssertion:\nEndAssertion:  \n\n' "$4"
}
chart source '"a": bool\n"go": event\n' 'IS: 1 3 2 \nNS: 2 3 6 \n' \
    '1 3 4 FR: (0) TO: (1)  : "a",\n2 3 8 FR: (1) TO: (0)  : "go"' | sed 's/\\n/\n/g' >source.gt
chart target '"go": event\n' 'IS: 7 2 2 \n' '' | sed 's/\\n/\n/g' >target.gt
"$TOOL" rewrite source.gt checked.gt 2>/dev/null || fail "source.gt is not a chart"

note_baseline
start_kvq source.gt
first=$WID
focus "$first"
xdotool key ctrl+a ctrl+c
sleep 0.5
copied=$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r')
case "$copied" in
"Name: source"*'"go": event'*"NS: 2 3 6 "*) ;;
*) fail "the clipboard does not hold the chart's text: $copied" ;;
esac

"$KVQ" target.gt 2>"$work/second.txt" &
second_pid=$!
trap 'kill $second_pid 2>/dev/null; end_scratch_session' EXIT
second=
for ((i = 0; i < 100; i++)); do
    [ -n "$second" ] && break
    for w in $(xdotool search --onlyvisible --name "$MAIN_TITLE" 2>/dev/null); do
        [ "$w" != "$first" ] && second=$w
    done
    sleep 0.1
done
[ -n "$second" ] || fail "the second kvq did not appear"
sleep 0.5
WID=$second
focus "$second"
point 400 300                 # cell (13, 8)
xdotool key ctrl+v
sleep 1
save_as "$second" pasted.gt
has() { grep -qF -- "$1" pasted.gt || fail "pasted.gt lacks '$1': $(cat pasted.gt)"; }
has '"go": event'
has '"a": bool'
has "IS: 7 2 2 "
has "IS: 8 13 8 "             # step 1, the corner, at the pointer, numbered above 7
has "NS: 9 13 12 "
has "1 13 10 FR: (1) TO: (2)  : \"a\""
"$TOOL" rewrite pasted.gt again.gt >/dev/null 2>&1 || fail "kvq-tool cannot read pasted.gt"

focus "$second"
xdotool key ctrl+z
sleep 0.5
save_as "$second" undone.gt
grep -qF "IS: 8 " undone.gt && fail "Ctrl+Z left pasted steps: $(cat undone.gt)"
grep -qF '"a": bool' undone.gt && fail "Ctrl+Z left the declared input: $(cat undone.gt)"

# Text that another program put on the clipboard, and that is no chart.
printf 'eggs, milk, bread\n' | xclip -selection clipboard -i
sleep 0.3
focus "$second"
point 400 300
xdotool key ctrl+v
box=$(wait_box) || fail "pasting a shopping list said nothing"
focus "$box"
xdotool key Return
wait_no_box || fail "the message did not close"
save_as "$second" after_list.gt
diff <(sed 1d undone.gt) <(sed 1d after_list.gt) >/dev/null || fail "pasting a shopping list changed the chart"

kill "$second_pid" 2>/dev/null
wait "$second_pid" 2>/dev/null
echo "PASS: selection_clipboard"
