#!/usr/bin/env bash
# The tray icon is the program's door: a double click makes a note, the menu's
# first item makes one too, "Записки" hides and shows every note, the autorun
# item writes and removes the autostart entry, "О программе" shows the About
# window, and a second icon click changes nothing else. The reminder dialog,
# modal as it is, keeps neither the menu nor the double click from making notes.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

dialog_title='Напоминание о записке'
note_windows() {
    client_windows "$PINWELL_PID" | viewable_only | while read -r w; do
        name=$(window_prop "$w" WM_NAME)
        [ "$name" != '"Pinwell"' ] && [ "$name" != "\"$dialog_title\"" ] && echo "$w"
    done
    return 0
}
visible_notes() { note_windows | grep -c . || true; }
visible_notes_are() { [ "$(visible_notes)" = "$1" ]; }
entry="$XDG_CONFIG_HOME/autostart/org.pinwell.Pinwell.desktop"
about_shows() { find_windows_by_name '^Pinwell$' | viewable_only | grep -q .; }


start_desktop
start_pinwell
wait_tray_icon

step "a single click does nothing; a double click on the icon makes a note"
tray_icon_click 1
assert stays_true 1 visible_notes_are 0
tray_icon_click 1 2
assert_wait 10 "one note after the double click" visible_notes_are 1

step "the menu's first item, \"Новая записка\", makes another"
open_tray_menu
menu_choose_from_top 1
assert_wait 10 "two notes" visible_notes_are 2

step "\"Спрятать все записки\" hides both, \"Показать все записки\" brings both back"
open_tray_menu
xdotool key Down Down Right Down Return # Записки → second item of its submenu
assert_wait 10 "no note showing" visible_notes_are 0
open_tray_menu
xdotool key Down Down Right Return # Записки → first item of its submenu
assert_wait 10 "both notes back" visible_notes_are 2

step "\"Добавить в автозагрузку\" writes the entry; the next choice removes it"
assert not test -e "$entry"
open_tray_menu
menu_choose_from_top 3
assert_wait 5 "the autostart entry" test -s "$entry"
grep -q "^Exec=.*$(basename "$PINWELL_BIN")" "$entry" || fail "Exec does not start pinwell: $(cat "$entry")"
desktop-file-validate "$entry" || fail "the entry does not validate"
open_tray_menu
menu_choose_from_top 3
assert_wait 5 "the entry removed" not test -e "$entry"

step "a refused entry is said in a message box, and the item stays unticked"
# A file where the folder should be refuses the entry even to root.
touch "$XDG_CONFIG_HOME/autostart.blocked"
rm -rf "$XDG_CONFIG_HOME/autostart"
mv "$XDG_CONFIG_HOME/autostart.blocked" "$XDG_CONFIG_HOME/autostart"
refusal_shows() { find_windows_by_name '^Pinwell$' | viewable_only | grep -q .; }
assert not refusal_shows
open_tray_menu
menu_choose_from_top 3
assert_wait 5 "the message about the refused entry" refusal_shows
box=$(find_windows_by_name '^Pinwell$' | viewable_only | sed -n 1p)
focus_window "$box"
xdotool key Return
assert_wait 5 "the message closed" not refusal_shows
rm -f "$XDG_CONFIG_HOME/autostart"
open_tray_menu
menu_choose_from_top 3 # still "add": a ticked item would remove instead
assert_wait 5 "the entry written at the next try" test -s "$entry"
open_tray_menu
menu_choose_from_top 3
assert_wait 5 "the entry removed again" not test -e "$entry"

step "with the reminder dialog open the menu's \"Новая записка\" and a double click make notes"
focus_window "$(note_windows | sed -n 1p)"
xdotool key ctrl+r
assert_wait 10 "the reminder dialog" find_windows_by_name "^$dialog_title\$"
dialog=$(find_windows_by_name "^$dialog_title\$" | sed -n 1p)
open_tray_menu
menu_choose_from_top 1
assert_wait 10 "a third note behind the dialog" visible_notes_are 3
tray_icon_click 1 2
assert_wait 10 "a fourth note behind the dialog" visible_notes_are 4
assert stays_true 1 visible_notes_are 4 # one double click, one note
assert window_is_viewable "$dialog"
focus_window "$dialog"
xdotool key alt+F4 # closing the dialog counts as "Отмена"
assert_wait 5 "the dialog closed" not window_is_viewable "$dialog"

step "\"О программе\" shows the About window; its close button only hides it"
open_tray_menu
menu_choose_from_bottom 2
assert_wait 10 "the About window" about_shows
about=$(find_windows_by_name '^Pinwell$' | viewable_only | head -n1)
focus_window "$about"
xdotool key alt+F4 # openbox closes the active window politely (WM_DELETE_WINDOW)
assert_wait 5 "the About window hidden" not about_shows
assert pinwell_alive

pass
