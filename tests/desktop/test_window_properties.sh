#!/usr/bin/env bash
# What the window manager learns of Pinwell's windows. A note whose first line is
# empty has an empty caption, not the program's name, whether it was stored so or
# typed so. The About window, opened from the tray menu with the keys, comes up
# active, so Return closes it at once. The About window and the reminder dialog
# ask the window manager for a fixed dialog: no resizing, minimising or
# maximising (openbox still draws its minimise button on every dialog).
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

user=$(id -un | tr '[:upper:]' '[:lower:]')
notes="$XDG_DATA_HOME/pinwell/pinwell_$user.PWF"
mkdir -p "$(dirname "$notes")"

section() { # number left top text
    printf '[PINWELL_NOTE_%s]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\n' "$1"
    printf 'Text_Color=0\r\nLeft=%s\r\nTop=%s\r\nWidth=150\r\nHeight=80\r\n' "$2" "$3"
    printf 'Big_H=100\r\nBig_W=200\r\nTransp_Value=0\r\nAlarm_Date=0\r\nAlarm_Time=0\r\n'
    printf 'Alarm_Enabled=0\r\nOnTop=1\r\nSound=\r\nText=%s\r\n' "$(printf "$4" | base64 -w0)"
}

window_at() { # "x y w h"
    local win
    for win in $(client_windows "$PINWELL_PID" | viewable_only); do
        if geometry_is "$win" "$1"; then
            echo "$win"
            return 0
        fi
    done
    return 1
}
# xprop shows an empty text property as "" (or nothing after the "=").
caption_is_empty() {
    local name
    name=$(window_prop "$1" _NET_WM_NAME)
    [ "$name" = '""' ] || [ -z "$name" ] || return 1
    name=$(window_prop "$1" WM_NAME)
    [ "$name" = '""' ] || [ -z "$name" ]
}
caption_is() { [ "$(window_prop "$1" _NET_WM_NAME)" = "\"$2\"" ]; }

{
    section 1 100 100 '\r\nsecond line'
    section 2 400 100 'Named'
} >"$notes"

start_desktop
start_pinwell
wait_tray_icon

step "a stored note whose first line is empty has an empty caption"
assert_wait 10 "the note with the empty first line" window_at "100 100 150 80"
empty=$(window_at "100 100 150 80")
assert_wait 5 "an empty caption (is $(window_prop "$empty" _NET_WM_NAME))" caption_is_empty "$empty"

step "typing a line break before the first line empties the caption"
assert_wait 10 "the named note" window_at "400 100 150 80"
named=$(window_at "400 100 150 80")
assert caption_is "$named" Named
focus_window "$named"
xdotool key ctrl+e ctrl+Home Return
assert_wait 5 "an empty caption (is $(window_prop "$named" _NET_WM_NAME))" caption_is_empty "$named"
xdotool key BackSpace
assert_wait 5 "the caption back" caption_is "$named" Named
xdotool key ctrl+e

step "the reminder dialog is a fixed dialog"
focus_window "$named"
xdotool key ctrl+r
assert_wait 10 "the reminder dialog" find_windows_by_name '^Напоминание о записке$'
dialog=$(find_windows_by_name '^Напоминание о записке$' | head -n 1)
assert_wait 5 "a fixed reminder dialog ($(window_prop "$dialog" _MOTIF_WM_HINTS))" \
    asks_for_fixed_dialog "$dialog"
focus_window "$dialog"
xdotool key alt+F4
assert_wait 5 "the dialog closed" not window_is_viewable "$dialog"

about_window() { find_windows_by_name '^Pinwell$' | viewable_only | head -n 1 | grep .; }
for round in 1 2 3; do
    step "round $round: О программе from the tray menu by keys comes up active; Return closes it"
    open_tray_menu
    menu_choose_from_top 4 # Новая записка, Записки, autorun, О программе
    assert_wait 10 "the About window" about_window
    about=$(about_window)
    assert_wait 5 "the About window active (active: $(active_window), About: $about)" \
        _pw_is_active "$about"
    assert asks_for_fixed_dialog "$about"
    xdotool key Return
    assert_wait 5 "Return to close the About window" not about_window
done

pass
