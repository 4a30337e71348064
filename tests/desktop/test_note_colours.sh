#!/usr/bin/env bash
# A note's colours from the keyboard on a real desktop: "Цвет" → "Ночь" on one
# note and "Цвет" → "Другой…" on another, whose dialog takes a caption and a body
# colour typed as #rrggbb and proposes white text for the dark body; "Отмена"
# there leaves the notes file byte for byte. The colour keys hold the colours,
# the windows show them, and after a restart both notes show them again from the
# file, which the start leaves as it was.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

FIRST=PINWELL_NOTE_1
SECOND=PINWELL_NOTE_2
mkdir -p "$XDG_DATA_HOME/pinwell"
{
    note_section "$FIRST" 100 100 "Первая"
    note_section "$SECOND" 500 300 "Вторая"
} >"$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"

menu_open() { popup_menu_of "$PINWELL_PID" >/dev/null; }
two_notes_show() { [ "$(client_windows "$PINWELL_PID" | viewable_only | wc -l)" = 2 ]; }
note_at() { # left top: the visible note window placed there
    local win
    for win in $(client_windows "$PINWELL_PID" | viewable_only); do
        [ "$(window_geometry "$win" | cut -d' ' -f1,2)" != "$1 $2" ] || {
            echo "$win"
            return 0
        }
    done
    return 1
}
# The colour the screen shows at x,y, as #RRGGBB.
pixel_at() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}\b' | head -n 1
}
pixel_is() { [ "$(pixel_at "$1" "$2")" = "$3" ]; }
# The strip right of the first line, the body below the text, the body's lower
# border line (drawn in the text colour) of a 200x100 note at left,top.
note_shows_colours() { # left top caption body text
    pixel_is $(($1 + 170)) $(($2 + 10)) "$3" && pixel_is $(($1 + 170)) $(($2 + 80)) "$4" &&
        pixel_is $(($1 + 100)) $(($2 + 99)) "$5"
}
colours_seen() { # left top: what note_shows_colours looks at
    echo "$(pixel_at $(($1 + 170)) $(($2 + 10))) $(pixel_at $(($1 + 170)) $(($2 + 80)))" \
        "$(pixel_at $(($1 + 100)) $(($2 + 99)))"
}
assert_colours() { # what left top caption body text
    wait_until 5 note_shows_colours "${@:2}" || fail "$1: the screen shows $(colours_seen "$2" "$3")"
}
colour_keys_are() { # section caption body text
    key_is "$1" Caption_Color "$2" && key_is "$1" Sticker_Color "$3" && key_is "$1" Text_Color "$4"
}
find_dialog() { find_windows_by_name '^Цвета записки$' | viewable_only | head -n 1 | grep .; }
open_colour_menu() { # note window: the options menu from the keyboard, into "Цвет"
    focus_window "$1"
    xdotool key shift+F10
    assert_wait 5 "the options menu" menu_open
    # From the first item: 4 down to Цвет, into it (Зима).
    xdotool key Down Down Down Down Right
}

start_desktop
start_pinwell
wait_tray_icon
assert_wait 10 "both notes" two_notes_show
assert_wait 5 "the first note at 100,100" note_at 100 100
assert_wait 5 "the second note at 500,300" note_at 500 300
assert_colours "the first note in the file's colours" \
     100 100 "#C0C0C0" "#FFFFFF" "#000000"

step "Цвет → Ночь on the first note: its three colours in the window and in the file"
open_colour_menu "$(note_at 100 100)"
# Зима, Трава, Море, Пустыня, Роза, Сирень, Ночь.
xdotool key Down Down Down Down Down Down Return
assert_wait 5 "the night's colours in the file" colour_keys_are "$FIRST" 5259836 3353126 14935784
assert_colours "the night's colours on the screen" \
     100 100 "#3C4250" "#262A33" "#E8E6E3"

step "Цвет → Другой… on the second: the dialog takes two colours typed and proposes white text"
open_colour_menu "$(note_at 500 300)"
# Past Ночь and the separator below it.
xdotool key Down Down Down Down Down Down Down Return
assert_wait 10 "the colours dialog" find_dialog
DIALOG=$(find_dialog)
assert_wait 5 "the dialog active" test "$(active_window)" = "$DIALOG"
assert window_has_state "$DIALOG" _NET_WM_STATE_ABOVE
assert window_has_state "$DIALOG" _NET_WM_STATE_SKIP_TASKBAR
assert asks_for_fixed_dialog "$DIALOG"
# The caption's field has the focus with its text selected; Tab goes past its
# "Выбрать…" to the body's field, Return is "ОК".
xdotool type --delay 30 '#d04010'
xdotool key Tab Tab
xdotool type --delay 30 '#203040'
xdotool key Return
assert_wait 5 "the dialog gone" not find_dialog
assert_wait 5 "the chosen colours in the file" colour_keys_are "$SECOND" 1065168 4206624 16777215
assert_colours "the chosen colours on the screen" \
     500 300 "#D04010" "#203040" "#FFFFFF"

step "Отмена in the dialog leaves the note and the notes file as they were"
cp "$(notes_file)" "$PW_ROOT/before-cancel.PWF"
open_colour_menu "$(note_at 500 300)"
xdotool key Down Down Down Down Down Down Down Return
assert_wait 10 "the colours dialog" find_dialog
assert_wait 5 "the dialog active" test "$(active_window)" = "$(find_dialog)"
xdotool type --delay 30 '#00ff00'
xdotool key Escape
assert_wait 5 "the dialog gone" not find_dialog
assert stays_true 1 cmp -s "$(notes_file)" "$PW_ROOT/before-cancel.PWF"
assert_colours "the colours after Отмена" 500 300 "#D04010" "#203040" "#FFFFFF"

step "after a restart both notes show their colours again, and the file stays as it was"
stop_pinwell
assert colour_keys_are "$FIRST" 5259836 3353126 14935784
assert colour_keys_are "$SECOND" 1065168 4206624 16777215
cp "$(notes_file)" "$PW_ROOT/at-exit.PWF"
start_pinwell
wait_tray_icon
assert_wait 10 "both notes again" two_notes_show
assert_colours "the first note in the night's colours" \
     100 100 "#3C4250" "#262A33" "#E8E6E3"
assert_colours "the second note in its own colours" \
     500 300 "#D04010" "#203040" "#FFFFFF"
assert stays_true 1 cmp -s "$(notes_file)" "$PW_ROOT/at-exit.PWF"
assert pinwell_alive

pass
