#!/usr/bin/env bash
# Everything without the mouse: Shift+F10 and the Menu key open a focused note's
# options menu at its caption, in view and in edit mode, and the keys reach
# "Свернуть/Развернуть" and a transparency item; Ctrl+A in edit mode only keeps
# the note on top; the tray menu's "Записки" lists hidden notes and brings one back.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

NAME=PINWELL_NOTE_1
mkdir -p "$XDG_DATA_HOME/pinwell"
note_section "$NAME" 200 150 $'Список\r\nдел' \
    >"$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"
b64() { printf '%s' "$1" | base64 -w0; }
menu_open() { popup_menu_of "$PINWELL_PID" >/dev/null; }
note_height_is() { [ "$(window_geometry "$(note_window)" | cut -d' ' -f4)" = "$1" ]; }

start_desktop --picom
start_pinwell
wait_tray_icon
assert_wait 10 "the note" note_shows
NOTE=$(note_window)
read -r nx ny _ _ <<<"$(window_geometry "$NOTE")"
focus_window "$NOTE"

step "view mode: Shift+F10 opens the options menu under the options button"
xdotool mousemove 900 700 # far from the note: the menu must not follow the pointer
xdotool key shift+F10
assert_wait 5 "the options menu" menu_open
read -r mx my _ _ <<<"$(window_geometry "$(popup_menu_of "$PINWELL_PID")")"
assert_eq "$((nx + 1)) $((ny + 20))" "$mx $my" "the menu's top left corner"

step "Down and Return reach Свернуть/Развернуть: the note collapses to its strip"
xdotool key Down Return
assert_wait 5 "the note collapsed" note_height_is 21
assert_wait 5 "the menu closed" not menu_open

step "the Menu key opens it again; Прозрачность → 90% by arrows"
focus_window "$(note_window)"
xdotool key Menu
assert_wait 5 "the options menu" menu_open
# From the first item: 6 down to Прозрачность, into it ("Нет"), one down to 90%.
xdotool key Down Down Down Down Down Down Right Down Return
assert_wait 5 "90 in the file" key_is "$NAME" Transp_Value 90
assert_eq $((0x19191919)) "$(window_prop "$(note_window)" _NET_WM_WINDOW_OPACITY)" "opacity"

step "edit mode: Shift+F10 and the Menu key open the options menu, not the edit box's own"
focus_window "$(note_window)"
xdotool key ctrl+e
assert_wait 5 "the note expanded for editing" not note_height_is 21
xdotool key ctrl+End
for key in shift+F10 Menu; do
    xdotool key "$key"
    assert_wait 5 "the options menu" menu_open
    read -r mx my _ _ <<<"$(window_geometry "$(popup_menu_of "$PINWELL_PID")")"
    read -r nx ny _ _ <<<"$(window_geometry "$(note_window)")"
    # Under the button, inside the sizing frame (the edit box's own menu would open
    # at the text cursor).
    [ "$mx" -gt "$nx" ] && [ "$mx" -le $((nx + 8)) ] && [ "$my" -ge $((ny + 20)) ] &&
        [ "$my" -le $((ny + 28)) ] || fail "$key: menu at $mx,$my, note at $nx,$ny"
    xdotool key Escape
    assert_wait 5 "the menu closed" not menu_open
done
assert_eq "$(b64 $'Список\r\nдел')" "$(note_key "$NAME" Text)" "the text after the menu"

step "Ctrl+A in edit mode keeps the note on top and selects nothing"
assert_eq 0 "$(note_key "$NAME" OnTop)" "OnTop before"
xdotool key ctrl+a
assert_wait 5 "on top in the file" key_is "$NAME" OnTop 1
focus_window "$(note_window)"
xdotool type --delay 50 '!'
# Had Ctrl+A selected the text too, the typing would have replaced it.
assert_wait 5 "the typed mark after the text" key_is "$NAME" Text "$(b64 $'Список\r\nдел!')"

step "Ctrl+H hides the note; the tray menu's Записки lists the hidden notes, and one chosen comes back alone"
xdotool key ctrl+h
assert_wait 5 "the note hidden" not note_shows
"$PINWELL_BIN" --new-note "Второй"
assert_wait 10 "the second note" note_shows
"$PINWELL_BIN" --hide-all
assert_wait 5 "both hidden" not note_shows
open_tray_menu
# Новая записка, Записки → its three commands, then the first note, the second.
xdotool key Down Down Right Down Down Down Down Return
assert_wait 10 "one note shown again" note_shows
assert stays_true 1 note_shows # one, not both as "Показать все записки" would
assert_wait 5 "the note active" test "$(active_window)" = "$(note_window)"
assert pinwell_alive

pass
