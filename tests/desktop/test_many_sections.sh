#!/usr/bin/env bash
# A damaged or hand-made notes file with ten thousand note sections: the program
# shows as many notes as its pool has names, answers SIGTERM at once, and leaves
# every section it did not load exactly as it was.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

notes_count=10000
loaded=257 # the pool's names: PINWELL_NOTE_0 to PINWELL_NOTE_256
folder="$XDG_DATA_HOME/pinwell"
file="$folder/pinwell_$(id -un | tr 'A-Z' 'a-z').PWF"
mkdir -p -m 700 "$folder"
text=$(printf 'a note' | base64 -w0)
for ((i = 0; i < notes_count; i++)); do
    printf '[PINWELL_NOTE_%d]\r\nLeft=%d\r\nTop=%d\r\nWidth=120\r\nHeight=60\r\nOnTop=0\r\nText=%s\r\n' \
        "$i" $((i * 3 % 900)) $((i * 2 % 700)) "$text"
done >"$file"
# The sections beyond the pool follow the loaded ones: their bytes from here on.
unloaded_from=$(grep -b -a -m1 "^\[PINWELL_NOTE_$loaded\]" "$file" | cut -d: -f1)
cp "$file" "$PW_ROOT/before.PWF"

start_desktop
start_pinwell
wait_tray_icon 60

step "the pool's worth of notes shows, and no more"
# One X query for them all: 257 windows asked one by one make every poll slow.
note_windows() {
    xdotool search --onlyvisible --classname '^pinwell$' 2>/dev/null |
        grep -cvx "$PINWELL_TRAY_ICON"
}
assert_wait 120 "$loaded note windows" eval '[ "$(note_windows)" -ge '$loaded' ]'
# One look after a while rather than many: each look walks every window openbox
# made for the notes, which takes seconds.
sleep 2
shown=$(note_windows)
[ "$shown" -eq "$loaded" ] || fail "$shown note windows show"

step "SIGTERM ends the program at once, with exit code 0"
stop_pinwell
assert_eq 0 "$PINWELL_RC" "exit code after SIGTERM"

step "the sections not loaded keep their bytes"
assert_eq "$notes_count" "$(grep -c -a '^\[PINWELL_NOTE_' "$file")" "note sections in the file"
cmp <(tail -c +$((unloaded_from + 1)) "$PW_ROOT/before.PWF") \
    <(head -c $(($(stat -c %s "$PW_ROOT/before.PWF") - unloaded_from)) "$file") ||
    fail "the sections beyond the pool changed"

pass
