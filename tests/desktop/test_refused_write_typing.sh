#!/usr/bin/env bash
# A write the notes file refuses while the user types: "Unable to write to …"
# shows once, as a fixed dialog, and takes none of the keys; every key lands in
# the note, which stays the active window, and once the file can be written again
# the next key saves the whole text.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

caption_is() { [ "$(window_prop "$1" _NET_WM_NAME)" = "\"$2\"" ]; }
error_box() { find_windows_by_name '^Pinwell$' | viewable_only | head -n 1 | grep .; }
text_is() { [ "$(note_key PINWELL_NOTE_256 Text)" = "$(printf '%s' "$1" | base64 -w0)" ]; }

start_desktop
start_pinwell
wait_tray_icon
start_focus_window

printf 'x' >"$PW_ROOT/clip.txt"
start_bg xclip xclip -selection clipboard -quiet -i "$PW_ROOT/clip.txt"
wait_until 5 sh -c 'xclip -selection clipboard -o | grep -qx x' || fail "the clipboard was not set"
focus_window "$FOCUS_WINDOW"
press_hotkey
assert_wait 10 "a note to show" note_shows
NOTE=$(note_window)
assert_wait 5 "the note to have the focus" _pw_is_active "$NOTE"
xdotool type --delay 50 "abc"
assert_wait 5 "abc in the file" text_is abc

step "the notes file turns into a folder, which no save can replace, even as root"
file=$(notes_file)
rm "$file"
mkdir "$file"

step "typing on: the refusal shows, and every key still lands in the note"
xdotool type --delay 150 "defghijk"
assert_wait 5 "the refusal" error_box
box=$(error_box)
assert_wait 5 "every key in the note (caption $(window_prop "$NOTE" _NET_WM_NAME))" \
    caption_is "$NOTE" abcdefghijk
assert_eq "$NOTE" "$(active_window)" "the active window"
assert asks_for_fixed_dialog "$box"

step "writable again: the next key saves the whole text"
rmdir "$file"
xdotool type --delay 50 "!"
assert_wait 5 "the whole text in the file" text_is 'abcdefghijk!'
assert window_is_viewable "$box"

pass
