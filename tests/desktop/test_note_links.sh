#!/usr/bin/env bash
# An address in a note's text opens with the desktop's handler on Ctrl+click in view
# mode, and only then: a plain click on it is the note's own (a drag of nothing),
# opens nothing and leaves the note where it is.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

# The desktop's handler, as Qt finds it on PATH: it writes down what it was given.
mkdir -p "$PW_ROOT/bin"
opened="$PW_ROOT/opened.txt"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$opened" >"$PW_ROOT/bin/xdg-open"
chmod +x "$PW_ROOT/bin/xdg-open"
export PATH="$PW_ROOT/bin:$PATH"

mkdir -p "$XDG_DATA_HOME/pinwell"
note_section PINWELL_NOTE_7 200 150 $'Сайт: https://example.org/plan\r\nи ещё строка' \
    >"$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"

start_desktop
start_pinwell
wait_tray_icon
assert_wait 10 "the note" note_shows
NOTE=$(note_window)
read -r x y _ _ <<<"$(window_geometry "$NOTE")"
# On the address in the body's first line, below the 21-pixel caption strip.
link_x=$((x + 90)) link_y=$((y + 21 + 10))

step "a plain click on the address opens nothing"
xdotool mousemove "$link_x" "$link_y" click 1
sleep 1
assert not test -e "$opened"
assert geometry_is "$NOTE" "200 150 200 100"

step "Ctrl+click opens it"
xdotool mousemove "$link_x" "$link_y" keydown ctrl click 1 keyup ctrl
assert_wait 5 "the address handed to xdg-open" test -s "$opened"
assert_eq "https://example.org/plan" "$(cat "$opened")" "the address opened"
assert geometry_is "$NOTE" "200 150 200 100"
pass
