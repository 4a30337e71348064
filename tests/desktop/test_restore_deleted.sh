#!/usr/bin/env bash
# A deleted note comes back: a note typed, coloured and moved is deleted through its
# options menu, with Yes to the question; the tray menu's "Записки ▸ Недавно
# удалённые" offers it by its first line and when it went, and choosing it puts the
# same section, every key as before, back into the notes file and takes it out of
# the deleted notes' file. From a terminal, --list-deleted lists it and --restore N
# brings it back through the running Pinwell, or starts Pinwell to do so.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

NAME=PINWELL_NOTE_256
b64() { printf '%s' "$1" | base64 -w0; }
# The section's lines as the file holds them, without its header.
section_of() { # file name
    awk -v section="[$2]" '
        { sub(/\r$/, "") }
        /^\[/ { inside = ($0 == section); next }
        inside && NF { print }
    ' "$1"
}
deleted_file() { ls "$XDG_DATA_HOME"/pinwell/pinwell_*-*.deleted 2>/dev/null | head -n 1 | grep .; }
deleted_entries() { grep -c '^\[DELETED_' "$(deleted_file)" || true; }
deleted_entries_are() { [ "$(deleted_entries)" = "$1" ]; }
section_is() { [ "$(section_of "$(notes_file)" "$NAME")" = "$1" ]; }
menu_open() { popup_menu_of "$PINWELL_PID" >/dev/null; }
question() { find_windows_by_name "^Pinwell - $1" | viewable_only | head -n 1 | grep .; }
answer_yes() { # first line of the note
    assert_wait 10 "the delete question" question "$1"
    local box x y w h
    box=$(question "$1")
    read -r x y w h <<<"$(window_geometry "$box")"
    # Yes is the left one of the two buttons at the box's lower right.
    xdotool mousemove $((x + w - 137)) $((y + h - 24)) click 1
}
run() {
    RC=0
    "$PINWELL_BIN" "$@" >"$PW_ROOT/run.out" 2>"$PW_ROOT/run.err" || RC=$?
    OUT=$(cat "$PW_ROOT/run.out")
    ERR=$(cat "$PW_ROOT/run.err")
}

start_desktop --picom # the transparency items need a compositor
start_pinwell
wait_tray_icon

step "a note typed, coloured, moved and made translucent"
press_hotkey
assert_wait 10 "a new note" note_shows
NOTE=$(note_window)
focus_window "$NOTE"
xdotool type --delay 20 'Buy bread'
xdotool key Return
xdotool type --delay 20 'and milk'
assert_wait 5 "the text in the file" key_is "$NAME" Text "$(b64 $'Buy bread\r\nand milk')"
xdotool key ctrl+e ctrl+F5 ctrl+1 ctrl+a
assert_wait 5 "the note at the top left, not on top" key_is "$NAME" OnTop 0
assert_wait 5 "the note at the top left" key_is "$NAME" Left 0
focus_window "$NOTE"
xdotool key shift+F10
assert_wait 5 "the options menu" menu_open
# From its first item, current, six down to Прозрачность; there "30%" is seven below "Нет".
xdotool key Down Down Down Down Down Down Right Down Down Down Down Down Down Down Return
assert_wait 5 "30 % transparency in the file" key_is "$NAME" Transp_Value 30
before=$(section_of "$(notes_file)" "$NAME")
assert_eq 16 "$(echo "$before" | grep -c .)" "keys of the note"

step "the options menu's \"Удалить записку\" and Yes: the section goes, kept among the deleted"
focus_window "$NOTE"
xdotool key shift+F10
assert_wait 5 "the options menu" menu_open
xdotool key Up Return # the last item
answer_yes 'Buy bread'
assert_wait 5 "the section gone" not has_section "$NAME"
assert_wait 5 "the note gone" not note_shows
assert_wait 5 "the deleted notes' file" deleted_file
assert_eq 600 "$(stat -c %a "$(deleted_file)")" "the deleted notes' file's mode"
assert_eq 1 "$(deleted_entries)" "entries in the deleted notes' file"
assert_eq "$before" "$(section_of "$(deleted_file)" DELETED_1 | grep -v '^Deleted=')" \
    "the kept section"
run --list-deleted
assert_eq 0 "$RC" "exit code of --list-deleted"
echo "$OUT" | grep -qP '^1\t\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\tBuy bread$' ||
    fail "--list-deleted printed: $OUT"

step "Записки ▸ Недавно удалённые ▸ the note: the same section back, out of the deleted"
open_tray_menu
# Новая записка, Записки → its first item; Up wraps to its last, Недавно удалённые.
xdotool key Down Down Right Up Right Return
assert_wait 10 "the note back" note_shows
assert_wait 5 "the section back, every key as before" section_is "$before"
assert_wait 5 "no longer among the deleted" deleted_entries_are 0
NOTE=$(note_window)
read -r x y _ _ <<<"$(window_geometry "$NOTE")"
assert_eq "0 0" "$x $y" "the note's place"
run --list-deleted
assert_eq "0|" "$RC|$OUT" "--list-deleted with none deleted"

step "--restore N through the running Pinwell"
focus_window "$NOTE"
xdotool key ctrl+d
answer_yes 'Buy bread'
assert_wait 5 "the section gone" not has_section "$NAME"
assert_wait 5 "kept among the deleted" deleted_entries_are 1
run --list-deleted
number=$(echo "$OUT" | cut -f1)
run --restore 99
assert_eq 1 "$RC" "exit code of --restore with no such note"
grep -q 'no deleted note 99' "$PW_ROOT/run.err" || fail "not said: $ERR"
run --restore "$number"
assert_eq "0|" "$RC|$ERR" "exit code and standard error of --restore"
assert_wait 10 "the note back" note_shows
assert_wait 5 "the section back, every key as before" section_is "$before"
assert_wait 5 "no longer among the deleted" deleted_entries_are 0

step "--restore N starts Pinwell when none runs"
NOTE=$(note_window)
focus_window "$NOTE"
xdotool key ctrl+d
answer_yes 'Buy bread'
assert_wait 5 "kept among the deleted" deleted_entries_are 1
run --quit
wait_pinwell_exit 10
run --list-deleted # read from the file alone
number=$(echo "$OUT" | cut -f1)
[ -n "$number" ] || fail "--list-deleted without Pinwell printed nothing"
start_bg pinwell.restoring "$PINWELL_BIN" --restore "$number"
PINWELL_PID=$BG_PID
assert_wait 10 "the note back" note_shows
assert_wait 5 "the section back, every key as before" section_is "$before"
assert_wait 5 "no longer among the deleted" deleted_entries_are 0
assert pinwell_alive

pass
