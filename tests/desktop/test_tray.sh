#!/usr/bin/env bash
# The tray icon is the program's door: a double click makes a note, the menu's
# first item makes one too, "Записки" hides and shows every note, the autorun
# item writes and removes the autostart entry, "О программе" shows the About
# window, and a second icon click changes nothing else.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

visible_notes() {
    client_windows "$PINWELL_PID" | while read -r w; do
        window_is_viewable "$w" && [ "$(window_prop "$w" WM_NAME)" != '"Pinwell"' ] && echo "$w"
    done | grep -c . || true
}
visible_notes_are() { [ "$(visible_notes)" = "$1" ]; }
entry="$(echo "$XDG_CONFIG_DIRS" | cut -d: -f1)/autostart/pinwell.desktop"
about_shows() {
    find_windows_by_name '^Pinwell$' | while read -r w; do window_is_viewable "$w" && echo "$w"; done |
        grep -q .
}

# A right click that comes while Qt still tears down the menu just chosen from is
# lost (a person never clicks that fast); click again, as a person would.
menu() {
    wait_until 5 not popup_menu_of "$PINWELL_PID" || fail "the last menu stays open"
    local attempt
    for attempt in 1 2 3; do
        tray_icon_click 3
        if wait_until 2 popup_menu_of "$PINWELL_PID"; then
            PINWELL_MENU=$(popup_menu_of "$PINWELL_PID")
            return 0
        fi
    done
    fail "the tray menu did not open"
}

start_desktop
start_pinwell
wait_tray_icon

step "a single click does nothing; a double click on the icon makes a note"
tray_icon_click 1
assert stays_true 1 visible_notes_are 0
tray_icon_click 1 2
assert_wait 10 "one note after the double click" visible_notes_are 1

step "the menu's first item, \"Новая записка\", makes another"
menu
menu_choose_from_top 1
assert_wait 10 "two notes" visible_notes_are 2

step "\"Спрятать все записки\" hides both, \"Показать все записки\" brings both back"
menu
xdotool key Down Down Right Down Return # Записки → second item of its submenu
assert_wait 10 "no note showing" visible_notes_are 0
menu
xdotool key Down Down Right Return # Записки → first item of its submenu
assert_wait 10 "both notes back" visible_notes_are 2

step "\"Добавить в автозагрузку\" writes the entry; the next choice removes it"
assert not test -e "$entry"
menu
menu_choose_from_top 3
assert_wait 5 "the autostart entry" test -s "$entry"
grep -q "^Exec=.*$(basename "$PINWELL_BIN")" "$entry" || fail "Exec does not start pinwell: $(cat "$entry")"
desktop-file-validate "$entry" || fail "the entry does not validate"
menu
menu_choose_from_top 3
assert_wait 5 "the entry removed" not test -e "$entry"

step "\"О программе\" shows the About window; its close button only hides it"
menu
menu_choose_from_bottom 2
assert_wait 10 "the About window" about_shows
about=$(find_windows_by_name '^Pinwell$' | while read -r w; do window_is_viewable "$w" && echo "$w"; done | head -n1)
focus_window "$about"
xdotool key alt+F4 # openbox closes the active window politely (WM_DELETE_WINDOW)
assert_wait 5 "the About window hidden" not about_shows
assert pinwell_alive

pass
