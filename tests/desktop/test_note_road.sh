#!/usr/bin/env bash
# The road of one note: Ctrl+Shift+F12 in another program makes a note in the
# centre of the screen holding the clipboard's text, ready for typing; every
# keystroke is in the notes file at once; after a restart the note is back where
# it was, in view mode, and start-up has not rewritten the file. A note stored
# partly off the screen comes back exactly there.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

section_key_count() {
    awk -v section="[$1]" '
        { sub(/\r$/, "") }
        /^\[/ { inside = ($0 == section); next }
        inside && /=/ { n++ }
        END { print n + 0 }
    ' "$(notes_file)"
}

text_is() { [ "$(note_key "$1" Text)" = "$(printf '%s' "$2" | base64 -w0)" ]; }

# Qt adds the application's display name to a window's title after a dash.
caption_of() { window_prop "$1" _NET_WM_NAME | sed 's/^"//; s/"$//; s/ — Pinwell$//'; }
file_sum() { md5sum "$(notes_file)" | cut -d' ' -f1; }
file_unchanged() { [ "$(file_sum)" = "$1" ]; }

start_desktop
start_pinwell
wait_tray_icon
start_focus_window

step "the clipboard holds two lines; Ctrl+Shift+F12 in another program"
printf 'Seeded line\nsecond line' >"$PW_ROOT/clip.txt"
start_bg xclip xclip -selection clipboard -quiet -i "$PW_ROOT/clip.txt"
wait_until 5 sh -c 'xclip -selection clipboard -o | grep -q "second line"' ||
    fail "the clipboard was not set"
focus_window "$FOCUS_WINDOW"
press_hotkey
assert_wait 10 "a note to show" note_shows
NOTE=$(note_window)

step "a 200 x 100 note in the centre of the 1024 x 768 screen, no taskbar entry"
assert_wait 5 "the note at 412,334 sized 200x100 (is $(window_geometry "$NOTE"))" \
    geometry_is "$NOTE" "412 334 200 100"
assert window_has_state "$NOTE" _NET_WM_STATE_SKIP_TASKBAR
assert_eq "Seeded line" "$(caption_of "$NOTE")" "window caption"

step "it was saved at once with the seeded text"
NAME=PINWELL_NOTE_256
assert_wait 5 "the seeded text in the file" text_is "$NAME" $'Seeded line\r\nsecond line'
assert_eq 16 "$(section_key_count "$NAME")" "keys in the section"

step "typing replaces the selected text; each keystroke is in the file at once"
assert_wait 5 "the note to have the focus" _pw_is_active "$NOTE"
typed=""
for key in H e l l o; do
    xdotool type --delay 0 "$key"
    typed+=$key
    assert_wait 5 "'$typed' in the file" text_is "$NAME" "$typed"
done
assert_eq 16 "$(section_key_count "$NAME")" "keys in the section"
assert_eq 412 "$(note_key "$NAME" Left)" "Left"
assert_eq 334 "$(note_key "$NAME" Top)" "Top"
assert_eq 200 "$(note_key "$NAME" Width)" "Width"
assert_eq 100 "$(note_key "$NAME" Height)" "Height"

step "end and start again: the note is back at its place, and start-up wrote nothing"
stop_pinwell
assert_eq 0 "$PINWELL_RC" "exit code"
assert text_is "$NAME" "Hello"
before=$(file_sum)
start_pinwell
wait_tray_icon
assert_wait 10 "the stored note to show" note_shows
NOTE=$(note_window)
assert_wait 5 "the note at 412,334 sized 200x100 (is $(window_geometry "$NOTE"))" \
    geometry_is "$NOTE" "412 334 200 100"
assert_eq "Hello" "$(caption_of "$NOTE")" "window caption"
assert window_has_state "$NOTE" _NET_WM_STATE_SKIP_TASKBAR
stays_true 1 file_unchanged "$before" || fail "start-up rewrote the notes file"

step "in view mode typing goes nowhere"
focus_window "$NOTE"
xdotool type --delay 0 "zz"
stays_true 1 file_unchanged "$before" || fail "typing in view mode changed the note"

step "a note stored partly off the screen comes back exactly there"
stop_pinwell
sed -i 's/^Left=.*\r$/Left=-60\r/; s/^Top=.*\r$/Top=700\r/' "$(notes_file)"
assert_eq -60 "$(note_key "$NAME" Left)" "edited Left"
start_pinwell
wait_tray_icon
assert_wait 10 "the stored note to show" note_shows
NOTE=$(note_window)
assert_wait 5 "the note at -60,700 (is $(window_geometry "$NOTE"))" \
    geometry_is "$NOTE" "-60 700 200 100"

pass
