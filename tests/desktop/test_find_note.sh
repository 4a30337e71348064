#!/usr/bin/env bash
# Finding a note: with every note hidden from the tray menu, "Записки" →
# "Найти записку…" opens the search window (kept out of the taskbar); typing
# part of one note's text in other letter case and Enter show that note alone,
# active, and the window goes away; "pinwell --find" opens it again, above the
# note now kept on top.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

window_named() { find_windows_by_name "^$1\$" | head -n 1; }
shows() { window_named "$1" | viewable_only | grep -q .; }
# True when window $1 is stacked above window $2.
stacked_above() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' |
        while read -r id; do printf '%d\n' "$id"; done)
    [ "$(grep -nx "$1" <<<"$order" | cut -d: -f1)" -gt "$(grep -nx "$2" <<<"$order" | cut -d: -f1)" ]
}

mkdir -p "$XDG_DATA_HOME/pinwell"
{
    note_section PINWELL_NOTE_1 10 10 'Купить хлеб'
    note_section PINWELL_NOTE_2 300 10 'Позвонить Маме'
} >"$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"

start_desktop
start_pinwell
wait_tray_icon
assert_wait 10 "both notes" shows 'Позвонить Маме'
assert shows 'Купить хлеб'

step "\"Спрятать все записки\" hides both"
open_tray_menu
xdotool key Down Down Right Down Return # Записки → its second item
assert_wait 10 "both hidden" not shows 'Позвонить Маме'
assert not shows 'Купить хлеб'

step "\"Найти записку…\", the third item under \"Записки\", opens the search window"
wait_until 5 not popup_menu_of "$PINWELL_PID" || fail "the last menu stays open"
open_tray_menu
xdotool key Down Down Right Down Down Return # Записки → its third item
assert_wait 10 "the search window" shows 'Найти записку'
search=$(window_named 'Найти записку')
assert window_has_state "$search" _NET_WM_STATE_SKIP_TASKBAR
assert_wait 5 "the search window active" test "$(active_window)" = "$((search))"

step "typing part of one note in other letter case, then Enter: that note alone shows"
xdotool type --delay 60 'мАМЕ'
xdotool key Return
assert_wait 10 "the note found" shows 'Позвонить Маме'
assert_wait 5 "the search window gone" not shows 'Найти записку'
found=$(window_named 'Позвонить Маме')
assert_wait 5 "the found note active" test "$(active_window)" = "$((found))"
assert stays_true 1 not shows 'Купить хлеб'

step "Ctrl+A keeps the found note on top"
xdotool key ctrl+a
# Looked up afresh: the note's window may be made anew for the change.
found_on_top() { window_has_state "$(window_named 'Позвонить Маме')" _NET_WM_STATE_ABOVE; }
assert_wait 5 "the note above others" found_on_top

step "\"pinwell --find\" from a terminal opens the same window in the running Pinwell"
rc=0
timeout 15 "$PINWELL_BIN" --find >"$PW_LOGS/find.out" 2>&1 || rc=$?
assert_eq 0 "$rc" "exit code of pinwell --find"
assert_wait 10 "the search window again" shows 'Найти записку'
assert_eq 1 "$(find_windows_by_name '^Найти записку$' | viewable_only | grep -c .)" "search windows"
search=$(window_named 'Найти записку')
assert_wait 5 "the search window above the note kept on top" \
    stacked_above "$search" "$(window_named 'Позвонить Маме')"
assert pinwell_alive
pass
