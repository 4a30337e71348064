#!/usr/bin/env bash
# What a person does to one note on a real desktop: a double click on the body
# still enters edit mode, though a press there may start a drag; a drag by the
# caption strip to 9 pixels from the left edge snaps the note to the edge, with
# the new place in the notes file once the drag is over; Ctrl+3 puts it into the lower right
# corner; the right button on the strip collapses and expands it; Alt+F4, which
# openbox turns into a close request of its own, never closes it; Ctrl+H hides it
# until the tray's "Показать все записки"; Ctrl+D and a click on Yes delete it,
# and the next new note takes its name.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

no_note_shows() { [ -z "$(client_windows "$PINWELL_PID" | viewable_only)" ]; }

new_note_from_clipboard() {
    printf '%s' "$1" >"$PW_ROOT/clip.txt"
    start_bg xclip xclip -selection clipboard -quiet -i "$PW_ROOT/clip.txt"
    wait_until 5 sh -c "xclip -selection clipboard -o | grep -qx '$1'" || fail "the clipboard was not set"
    press_hotkey
    assert_wait 10 "a note to show" note_shows
    NOTE=$(note_window)
}

start_desktop
start_pinwell
wait_tray_icon
new_note_from_clipboard "Drag me"
NAME=PINWELL_NOTE_256
assert_wait 5 "the note in the file" has_section "$NAME"
focus_window "$NOTE"
xdotool key ctrl+e # view mode: no sizing frame
assert_wait 5 "the note in view mode (is $(window_geometry "$NOTE"))" \
    geometry_is "$NOTE" "412 334 200 100"

step "a double click on the body enters edit mode; Ctrl+E leaves it again"
xdotool mousemove 512 400 click --repeat 2 --delay 80 1
xdotool key ctrl+End
xdotool type --delay 0 '!'
assert_wait 5 "the typed mark in the file" key_is "$NAME" Text "$(printf 'Drag me!' | base64 -w0)"
xdotool key ctrl+e
assert_wait 5 "the note in view mode (is $(window_geometry "$NOTE"))" \
    geometry_is "$NOTE" "412 334 200 100"

step "a drag by the strip to 9 pixels from the left edge ends flush with the edge"
# The pointer takes the strip 100 pixels right of the note's left edge and moves
# in steps, as a hand does, to where that edge is 9 pixels from the screen's.
xdotool mousemove 512 344 mousedown 1
for x in 450 350 250 150 109; do
    xdotool mousemove "$x" 354
    sleep 0.05
done
xdotool mouseup 1
assert_wait 5 "the note at 0,344 (is $(window_geometry "$NOTE"))" \
    geometry_is "$NOTE" "0 344 200 100"
assert_wait 5 "Left 0 in the file" key_is "$NAME" Left 0
assert_eq 344 "$(note_key "$NAME" Top)" "Top in the file"

step "Ctrl+3 puts the note's lower right corner on the screen's"
focus_window "$NOTE"
xdotool key ctrl+3
assert_wait 5 "the note at 824,668 (is $(window_geometry "$NOTE"))" \
    geometry_is "$NOTE" "824 668 200 100"
assert_wait 5 "Left 824 in the file" key_is "$NAME" Left 824
assert_eq 668 "$(note_key "$NAME" Top)" "Top in the file"

step "the right button on the strip collapses the note to it and expands it again"
xdotool mousemove 924 678 click 3
assert_wait 5 "the note collapsed (is $(window_geometry "$NOTE"))" \
    geometry_is "$NOTE" "824 668 200 21"
assert_wait 5 "Height 21 in the file" key_is "$NAME" Height 21
assert_eq 100 "$(note_key "$NAME" Big_H)" "Big_H in the file"
xdotool click 3
assert_wait 5 "the note expanded (is $(window_geometry "$NOTE"))" \
    geometry_is "$NOTE" "824 668 200 100"
assert_wait 5 "Height 100 in the file" key_is "$NAME" Height 100

step "Alt+F4 never closes a note, however often"
for press in 1 2 3; do
    focus_window "$NOTE"
    xdotool key alt+F4
    stays_true 1 window_is_viewable "$NOTE" || fail "Alt+F4 number $press closed the note"
done
assert has_section "$NAME"
assert pinwell_alive

step "Ctrl+H hides the note and keeps it in the file; the tray shows it again"
focus_window "$NOTE"
xdotool key ctrl+h
assert_wait 5 "the note hidden" no_note_shows
assert key_is "$NAME" Text "$(printf 'Drag me!' | base64 -w0)"
open_tray_menu
xdotool key Down Down Right Return # Записки → Показать все записки
assert_wait 10 "the note back" note_shows
NOTE=$(note_window)
assert geometry_is "$NOTE" "824 668 200 100"

step "Ctrl+D asks; a click on Yes deletes the note and frees its name"
focus_window "$NOTE"
xdotool key ctrl+d
find_box() { find_windows_by_name '^Pinwell - Drag me' | viewable_only | head -n 1 | grep .; }
assert_wait 10 "the delete question" find_box
BOX=$(find_box)
assert window_has_state "$BOX" _NET_WM_STATE_ABOVE
read -r x y w h <<<"$(window_geometry "$BOX")"
# Yes is the left one of the two buttons at the box's lower right.
xdotool mousemove $((x + w - 137)) $((y + h - 24)) click 1
assert_wait 5 "the section gone" not has_section "$NAME"
assert_wait 5 "the note gone" not window_is_viewable "$NOTE"
assert pinwell_alive
new_note_from_clipboard "Next"
assert_wait 5 "the next note under the freed name" key_is "$NAME" Text "$(printf 'Next' | base64 -w0)"

pass
