#!/usr/bin/env bash
# A note left where a screen used to be comes back into view: stored at the
# right of a desktop 2048 pixels wide (two monitors' worth), it stays there
# while the desktop is that wide; started again on a desktop of 1024 pixels, it
# comes to the nearest place on it and is saved there. A note partly on the
# smaller desktop stays exactly where it is. (Xvfb offers Qt no way to take a
# monitor away while the program runs; the ui test covers that path.)
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

window_named() { find_windows_by_name "^$1\$" | viewable_only | head -n 1; }
shows() { [ -n "$(window_named "$1")" ]; }
place_is() { key_is "$1" Left "$2" && key_is "$1" Top "$3"; }

mkdir -p -m 700 "$XDG_DATA_HOME/pinwell"
{
    note_section PINWELL_NOTE_1 1500 300 'На втором экране'
    note_section PINWELL_NOTE_2 960 100 'На обоих экранах'
} >"$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"

step "a desktop two monitors wide: both notes stay where they are"
PW_XVFB_SCREENS="-screen 0 2048x768x24" start_desktop
start_pinwell
wait_tray_icon
assert_wait 10 "the note at the right" shows 'На втором экране'
assert_eq "1500 300 200 100" "$(window_geometry "$(window_named 'На втором экране')")" \
    "the note at the right"
stop_pinwell
assert place_is PINWELL_NOTE_1 1500 300
assert place_is PINWELL_NOTE_2 960 100

step "a desktop one monitor wide: the stranded note comes onto it and is saved there"
start_desktop # a new display, 1024x768
start_pinwell
wait_tray_icon
assert_wait 10 "the stranded note saved on the screen" place_is PINWELL_NOTE_1 824 300
assert_wait 10 "the note shown there" geometry_is "$(window_named 'На втором экране')" "824 300 200 100"
assert_eq "960 100 200 100" "$(window_geometry "$(window_named 'На обоих экранах')")" \
    "the note partly on the screen"
stop_pinwell
assert place_is PINWELL_NOTE_2 960 100

pass
