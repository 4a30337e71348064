#!/usr/bin/env bash
# A note's place changes only when the user moves or resizes it, or a command
# does. Collapsing and expanding a stored note by the right button on its caption
# strip changes its height and nothing else, also right after start and after
# another note was dragged: the note stays where it is on the screen and in the
# notes file, round after round of fresh starts. Resizing a note in edit mode by
# the top left corner of its frame moves and sizes it, and that is saved.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

user=$(id -un | tr '[:upper:]' '[:lower:]')
notes="$XDG_DATA_HOME/pinwell/pinwell_$user.PWF"
mkdir -p "$(dirname "$notes")"

section() { # number left top height big_h text
    printf '[PINWELL_NOTE_%s]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\n' "$1"
    printf 'Text_Color=0\r\nLeft=%s\r\nTop=%s\r\nWidth=150\r\nHeight=%s\r\n' "$2" "$3" "$4"
    printf 'Big_H=%s\r\nBig_W=200\r\nTransp_Value=0\r\nAlarm_Date=0\r\nAlarm_Time=0\r\n' "$5"
    printf 'Alarm_Enabled=0\r\nOnTop=1\r\nSound=\r\nText=%s\r\n' "$(printf '%s' "$6" | base64 -w0)"
}

window_named() { find_windows_by_name "^$1\$" | viewable_only | head -n 1 | grep .; }
place_is() { # note-number "left top height"
    [ "$(note_key "PINWELL_NOTE_$1" Left) $(note_key "PINWELL_NOTE_$1" Top) $(note_key "PINWELL_NOTE_$1" Height)" = "$2" ]
}

# A right click on the strip, to the right of the options button.
strip_click() { # window
    local x y w h
    read -r x y w h <<<"$(window_geometry "$1")"
    xdotool mousemove $((x + 80)) $((y + 10)) click 3
}

# Collapses or expands WIN by its strip and checks the screen and the file.
toggle_and_check() { # window note-number "left top width height"
    local win=$1 n=$2 want=$3
    strip_click "$win"
    assert_wait 5 "note $n at $want (is $(window_geometry "$win"))" geometry_is "$win" "$want"
    read -r l t _ h <<<"$want"
    assert_wait 5 "note $n stored at $l $t, height $h" place_is "$n" "$l $t $h"
}

start_desktop

for round in 1 2 3; do
    step "round $round: a drag, then collapse and expand of two other stored notes"
    {
        section 1 700 500 80 100 "Expanded"
        section 2 500 40 21 133 "Collapsed"
        section 3 100 300 80 100 "Dragged"
    } >"$notes"
    start_pinwell
    wait_tray_icon
    assert_wait 10 "the three notes" window_named Dragged
    assert_wait 10 "the three notes" window_named Expanded
    assert_wait 10 "the three notes" window_named Collapsed
    expanded=$(window_named Expanded)
    collapsed=$(window_named Collapsed)
    dragged=$(window_named Dragged)

    xdotool mousemove 180 310 mousedown 1
    for x in 200 260 320 380; do
        xdotool mousemove "$x" 330
        sleep 0.05
    done
    xdotool mouseup 1
    assert_wait 5 "the dragged note at 300,320 (is $(window_geometry "$dragged"))" \
        geometry_is "$dragged" "300 320 150 80"
    assert_wait 5 "the dragged note stored at 300,320" place_is 3 "300 320 80"

    for repeat in 1 2; do
        toggle_and_check "$expanded" 1 "700 500 150 21"
        toggle_and_check "$collapsed" 2 "500 40 150 133"
        toggle_and_check "$expanded" 1 "700 500 150 80"
        toggle_and_check "$collapsed" 2 "500 40 150 21"
    done

    stop_pinwell
    assert place_is 1 "700 500 80"
    assert place_is 2 "500 40 21"
    assert place_is 3 "300 320 80"
done

step "in edit mode, the frame's top left corner dragged up and left by 40, 30"
start_pinwell
wait_tray_icon
assert_wait 10 "the dragged note" window_named Dragged
dragged=$(window_named Dragged)
focus_window "$dragged"
xdotool key ctrl+e
# The note gets its sizing frame as it turns to edit mode; nothing outside shows
# when, so give it the moment a person takes to reach for the corner.
sleep 1
xdotool mousemove 301 321 mousedown 1
for d in 5 10 15 20 25 30 35 40; do
    xdotool mousemove $((301 - d)) $((321 - d * 3 / 4))
    sleep 0.1
done
# The window manager takes the resize over after the first motion; a busy one may
# start following the pointer only after the last step. A person's hand is never
# quite still: a last small motion at the target, and then the button goes up.
sleep 0.3
xdotool mousemove 262 292
sleep 0.1
xdotool mousemove 261 291
sleep 0.2
xdotool mouseup 1
assert_wait 5 "the note at 260,290 sized 190x110 (is $(window_geometry "$dragged"))" \
    geometry_is "$dragged" "260 290 190 110"
focus_window "$dragged"
xdotool key ctrl+e # leaving edit mode saves the note
assert_wait 5 "the new place stored" place_is 3 "260 290 110"
assert_eq 190 "$(note_key PINWELL_NOTE_3 Width)" "Width"
stop_pinwell
assert place_is 3 "260 290 110"

step "moved by the window manager: by a program, then by openbox's Alt+drag"
start_pinwell
wait_tray_icon
assert_wait 10 "the dragged note" window_named Dragged
dragged=$(window_named Dragged)
xdotool windowmove "$dragged" 400 200
assert_wait 5 "the note at 400,200 (is $(window_geometry "$dragged"))" \
    geometry_is "$dragged" "400 200 190 110"
assert_wait 5 "the move stored" place_is 3 "400 200 110"
# A click on the caption starts and ends a drag of nothing: the note stays.
xdotool mousemove 480 210 click 1
sleep 0.5
assert geometry_is "$dragged" "400 200 190 110"

xdotool mousemove 480 250 keydown alt mousedown 1
for d in 10 30 50 70 90 100; do
    xdotool mousemove $((480 + d)) $((250 + d))
    sleep 0.1
done
xdotool mouseup 1 keyup alt
assert_wait 5 "the note at 500,300 (is $(window_geometry "$dragged"))" \
    geometry_is "$dragged" "500 300 190 110"
assert_wait 5 "the Alt+drag stored" place_is 3 "500 300 110"
xdotool mousemove 580 310 click 1
sleep 0.5
assert geometry_is "$dragged" "500 300 190 110"
stop_pinwell
assert place_is 3 "500 300 110"

pass
