#!/usr/bin/env bash
# A note's transparency and its place above other windows on a real desktop.
# With a compositor, "50%" from the options menu gives the window the opacity
# 0x7F7F7F7F, and switching "Поверх всех окон" off and on keeps the window, its
# translucency and _NET_WM_STATE_ABOVE in step with the setting. Started without
# a compositor, the transparency submenu shows only its greyed information item,
# and the stored percent is kept through later saves.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

opacity_is() { [ "$(window_prop "$1" _NET_WM_WINDOW_OPACITY)" = "$2" ]; }
above_is() {
    if [ "$2" = 1 ]; then window_has_state "$1" _NET_WM_STATE_ABOVE; else
        ! window_has_state "$1" _NET_WM_STATE_ABOVE
    fi
}

# pinwell's open pop-up menus, one "id x y width height" line each: visible
# override-redirect windows right on the root (the tray icon is one too, inside
# the tray).
open_menus() {
    local win
    for win in $(windows_of_pid "$PINWELL_PID" --visible); do
        if xwininfo -id "$win" | grep -q 'Override Redirect State: yes' &&
            xwininfo -id "$win" -children | grep -q 'Parent window id: .*(the root window)'; then
            echo "$win $(window_geometry "$win")"
        fi
    done
}
menu_count_is() { [ "$(open_menus | grep -c .)" = "$1" ]; }

# The options button sits at the strip's left end; the menu opens at the pointer.
# Down 7 times reaches "Прозрачность" (separators are skipped), Right opens it.
open_transparency_submenu() {
    local x y w h
    read -r x y w h <<<"$(window_geometry "$NOTE")"
    xdotool mousemove $((x + 10)) $((y + 10)) click 1
    assert_wait 5 "the options menu" menu_count_is 1
    xdotool key Down Down Down Down Down Down Down Right
    assert_wait 5 "the transparency submenu" menu_count_is 2
}

start_desktop --picom
start_pinwell
wait_tray_icon
printf 'Glass' >"$PW_ROOT/clip.txt"
start_bg xclip xclip -selection clipboard -quiet -i "$PW_ROOT/clip.txt"
wait_until 5 sh -c 'xclip -selection clipboard -o | grep -qx Glass' || fail "the clipboard was not set"
press_hotkey
assert_wait 10 "a note to show" note_shows
NOTE=$(note_window)
NAME=PINWELL_NOTE_256
assert_wait 5 "the note in the file" key_is "$NAME" Transp_Value 0
assert_eq 4294967295 "$(window_prop "$NOTE" _NET_WM_WINDOW_OPACITY)" "a new note's opacity"

step "\"50%\" from the menu: opacity 0x7F7F7F7F, and 50 in the file"
open_transparency_submenu
xdotool key Down Down Down Down Down Return # Нет, then 90% ... 50%
assert_wait 5 "opacity 0x7F7F7F7F" opacity_is "$NOTE" 2139062143
assert_wait 5 "50 in the file" key_is "$NAME" Transp_Value 50

step "on top off and on: the same window, translucent, ABOVE in step"
assert above_is "$NOTE" 1
for on in 0 1 0 1; do
    focus_window "$NOTE"
    xdotool key ctrl+a
    assert_wait 5 "_NET_WM_STATE_ABOVE $on" above_is "$NOTE" "$on"
    assert_wait 5 "OnTop=$on in the file" key_is "$NAME" OnTop "$on"
    assert opacity_is "$NOTE" 2139062143
    assert window_has_state "$NOTE" _NET_WM_STATE_SKIP_TASKBAR
    assert_eq "$NOTE" "$(note_window)" "the note's window"
done

step "without a compositor the submenu shows only its greyed information item"
stop_pinwell
stop_picom
start_pinwell
wait_tray_icon
assert_wait 10 "the stored note to show" note_shows
NOTE=$(note_window)
open_transparency_submenu
read -r _ x y w h <<<"$(open_menus | sort -k5 -n | head -n 1)" # the shorter one
[ "$h" -lt 40 ] || fail "the submenu is $h pixels high: more than its one item shows"
# Inside the menu's frame, whose lines are dark.
import -window root -crop "$((w - 4))x$((h - 4))+$((x + 2))+$((y + 2))" "$PW_ROOT/submenu.png"
# Greyed text: some grey pixels, none as dark as an enabled item's text.
read -r darkest inked <<<"$(convert "$PW_ROOT/submenu.png" -colorspace gray -depth 8 txt:- |
    sed -n 's/.*gray(\([0-9.]*\)).*/\1/p' |
    awk '{ v = $1 + 0; if (min == "" || v < min) min = v; if (v < 230) n++ } END { print min, n + 0 }')"
[ "$inked" -gt 50 ] || fail "the submenu shows no text ($inked grey pixels)"
[ "$darkest" -gt 120 ] || fail "the submenu's item is not greyed (darkest pixel $darkest)"
xdotool key Escape Escape
assert_wait 5 "the menus closed" menu_count_is 0

step "the stored percent stays through a later save"
focus_window "$NOTE"
xdotool key ctrl+F2 # "Трава" saves the note
assert_wait 5 "the new colours in the file" key_is "$NAME" Caption_Color 7981421
assert_eq 50 "$(note_key "$NAME" Transp_Value)" "Transp_Value"

pass
