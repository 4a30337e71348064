#!/usr/bin/env bash
# A start with nothing else to show that Pinwell runs says so once through the
# desktop's notification server (dunst on the test's own bus): the very first
# start, with no notes file yet, and a start with no tray for the icon. The
# message's button makes a note. A start with notes and a tray says nothing, and
# the menu entry's command, given while Pinwell runs, shows and raises the notes.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

entry="$(dirname "${BASH_SOURCE[0]}")/../../resources/desktop/org.pinwell.Pinwell.desktop"
visible_notes() { client_windows "$PINWELL_PID" | viewable_only | grep -c . || true; }
visible_notes_are() { [ "$(visible_notes)" = "$1" ]; }
notices_asked_are() { [ "$(notices_asked)" = "$1" ]; }
sections() { grep -c '^\[PINWELL_NOTE_' "$(notes_file)" || true; }
sections_are() { [ "$(sections)" = "$1" ]; }
# The strings of the newest Notify call, one a line, as dbus-monitor shows them.
last_notice() {
    awk '/member=Notify$/ { text = "" } /^ *string "/ { text = text $0 "\n" } END { printf "%s", text }' \
        "$PW_NOTIFY_LOG"
}

start_desktop
start_notifications
# A new note takes the clipboard's text; an empty note would not be stored.
printf 'из буфера' >"$PW_ROOT/clip.txt"
start_bg xclip xclip -selection clipboard -quiet -i "$PW_ROOT/clip.txt"
wait_until 5 sh -c "xclip -selection clipboard -o | grep -qx 'из буфера'" ||
    fail "the clipboard was not set"

step "the first start, with no notes file, shows one message"
assert_eq "" "$(ls -A "$XDG_DATA_HOME")" "files before the first start"
start_pinwell
wait_tray_icon
assert_wait 10 "a message asked for" notices_asked_are 1
assert stays_true 2 notices_asked_are 1
notice=$(last_notice)
grep -q '"Pinwell"' <<<"$notice" || fail "the message does not name Pinwell: $notice"
grep -q 'Ctrl+Shift+F12' <<<"$notice" || fail "the message does not name the hotkey: $notice"
grep -q 'трее' <<<"$notice" || fail "the message does not point to the tray: $notice"
grep -q '"Новая записка"' <<<"$notice" || fail "the message has no button Новая записка: $notice"
assert_eq 1 "$(dunstctl count displayed)" "messages the server shows"
assert visible_notes_are 0

step "its button makes a note, and the message goes"
dunstctl action 0
assert_wait 10 "a note from the button" visible_notes_are 1
assert_wait 5 "the message closed" test "$(dunstctl count displayed)" = 0
assert_wait 5 "its section in the notes file" sections_are 1
assert stays_true 1 visible_notes_are 1

step "a start with notes and a tray shows none"
stop_pinwell
before=$(notices_asked)
start_pinwell
wait_tray_icon
assert_wait 10 "the stored note" visible_notes_are 1
assert stays_true 3 notices_asked_are "$before"

step "a start without a tray shows one message, and its button makes a note"
stop_pinwell
_pw_stop_pid "$PW_TRAYER_PID"
wait_until 10 not selection_owned _NET_SYSTEM_TRAY_S0 || fail "the tray stays"
before=$(notices_asked)
start_pinwell
assert_wait 10 "the stored note" visible_notes_are 1
assert_wait 10 "a message asked for" notices_asked_are $((before + 1))
assert stays_true 2 notices_asked_are $((before + 1))
notice=$(last_notice)
grep -q 'pinwell --new-note' <<<"$notice" || fail "the message does not name --new-note: $notice"
grep -q '"Новая записка"' <<<"$notice" || fail "the message has no button Новая записка: $notice"
grep -q 'no system tray' "$PINWELL_ERR" || fail "the line on standard error is gone"
assert_eq 1 "$(dunstctl count displayed)" "messages the server shows"
dunstctl action 0
assert_wait 10 "a second note from the button" visible_notes_are 2
assert_wait 5 "its section in the notes file" sections_are 2

step "the message goes with the program"
"$PINWELL_BIN" --new-note "одна"
assert_wait 10 "a third note" visible_notes_are 3
before=$(notices_asked)
stop_pinwell
start_pinwell
assert_wait 10 "the stored notes" visible_notes_are 3
assert_wait 10 "a message asked for" notices_asked_are $((before + 1))
assert_wait 5 "the message on the screen" test "$(dunstctl count displayed)" = 1
"$PINWELL_BIN" --quit
wait_pinwell_exit 10
assert_wait 5 "the message closed with the program" test "$(dunstctl count displayed)" = 0

step "the menu entry's command starts Pinwell when none runs"
stop_pinwell
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
mkdir -p "$PW_ROOT/bin"
ln -s "$(realpath "$PINWELL_BIN")" "$PW_ROOT/bin/${exec_line%% *}"
export PATH="$PW_ROOT/bin:$PATH"
start_bg pinwell.menu sh -c "exec $exec_line"
PINWELL_PID=$BG_PID
assert_wait 10 "the stored notes" visible_notes_are 3
assert pinwell_alive

step "the menu entry's command, while Pinwell runs, shows the hidden notes above others"
"$PINWELL_BIN" --hide-all
assert_wait 10 "the notes hidden" visible_notes_are 0
start_focus_window "in front"
sh -c "exec $exec_line" || fail "the menu entry's command failed"
assert_wait 10 "the notes shown" visible_notes_are 3
top_of_stack() {
    local stacking top
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tail -n 1)
    top=$(_pw_hex_to_dec "$stacking")
    [ "$(window_prop "$top" _NET_WM_PID)" = "$PINWELL_PID" ]
}
assert_wait 5 "a note above the other program's window" top_of_stack
assert pinwell_alive

pass
