#!/usr/bin/env bash
# The installed program driven from a terminal. It is installed into a folder of
# its own and started from there as the menu entry starts it; each option reaches
# the running instance and does what the tray menu's item does; --help needs no
# display; bad input, a socket left by a killed instance and a socket of another
# user each get the answer they should.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

[ -n "${PINWELL_BUILD_DIR:-}" ] || fail "PINWELL_BUILD_DIR names no build folder"
tree="$PW_ROOT/tree"
socket="$XDG_RUNTIME_DIR/org.pinwell.Pinwell.socket"
b64() { printf '%s' "$1" | base64 -w0; }
note_names() { grep -o '^\[PINWELL_NOTE_[0-9]*\]' "$(notes_file)" | tr -d '[]' | sort; }
visible_notes() { client_windows "$PINWELL_PID" | viewable_only | grep -c . || true; }
visible_notes_are() { [ "$(visible_notes)" = "$1" ]; }
# Runs pinwell with arguments; sets RC, OUT and ERR (the texts).
run() {
    RC=0
    pinwell "$@" >"$PW_ROOT/run.out" 2>"$PW_ROOT/run.err" || RC=$?
    OUT=$(cat "$PW_ROOT/run.out")
    ERR=$(cat "$PW_ROOT/run.err")
}

step "installed into a folder of its own, the menu entry starts the installed program"
DESTDIR="$tree" cmake --install "$PINWELL_BUILD_DIR" --prefix /usr >/dev/null ||
    fail "cmake --install failed"
entry="$tree/usr/share/applications/org.pinwell.Pinwell.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
assert_eq "pinwell --show-all" "$exec_line" "the entry's Exec"
export PATH="$tree/usr/bin:$PATH"
PINWELL_BIN=$(command -v "${exec_line%% *}")
assert_eq "$tree/usr/bin/pinwell" "$PINWELL_BIN" "the program Exec starts"

step "--help and --version answer on standard output without a display"
for option in --help -h --version; do
    (unset DISPLAY WAYLAND_DISPLAY; run "$option"; echo "$RC" >"$PW_ROOT/rc")
    run "$option" # the texts, again with the display; they must not differ
    assert_eq 0 "$(cat "$PW_ROOT/rc")" "exit code of $option with no display"
    assert_eq "" "$ERR" "standard error of $option"
done
run --version
assert_eq "Pinwell 1.4.6.1" "$OUT" "the version"

step "bad input: the usage on standard error and exit code 2"
while IFS='|' read -r args said; do
    # shellcheck disable=SC2086 # the table's words are the arguments
    run $args
    assert_eq 2 "$RC" "exit code of: $args"
    assert_eq "" "$OUT" "standard output of: $args"
    grep -qF "$said" "$PW_ROOT/run.err" || fail "'$args' did not say '$said': $ERR"
    grep -q '^Usage: pinwell' "$PW_ROOT/run.err" || fail "'$args' printed no usage"
done <<'TABLE'
--bogus|Unknown option 'bogus'
-x|Unknown option 'x'
--hide-all stray|unexpected argument 'stray'
--new-note a b|unexpected argument 'b'
--show-all --quit|one command at a time
TABLE

step "with none running, --hide-all and --quit do nothing"
for option in --hide-all --quit; do
    run "$option"
    assert_eq 0 "$RC" "exit code of $option with none running"
done
assert_eq "" "$(find "$XDG_DATA_HOME" -name '*.PWF')" "notes files"

start_desktop

step "--new-note starts Pinwell when none runs, with a note of exactly that text"
start_bg pinwell.first pinwell --new-note "текст"
PINWELL_PID=$BG_PID
assert_wait 10 "the note" visible_notes_are 1
assert_wait 5 "its text in the file" key_is PINWELL_NOTE_256 Text "$(b64 'текст')"
assert_wait 5 "the command socket" test -S "$socket"
assert_eq 700 "$(stat -c %a "$socket")" "the socket's mode"

step "the tray shows the application icon's 16-pixel drawing, unscaled"
wait_tray_icon
import -window "$PINWELL_TRAY_ICON" "$PW_ROOT/tray.png"
read -r _ _ w h <<<"$(window_geometry "$PINWELL_TRAY_ICON")"
tray_back=$(convert "$PW_ROOT/tray.png" -format '%[pixel:p{0,0}]' info:)
convert "$tree/usr/share/icons/hicolor/16x16/apps/org.pinwell.Pinwell.png" \
    -background "$tray_back" -flatten "$PW_ROOT/icon16.png"
convert "$PW_ROOT/tray.png" -crop "16x16+$(((w - 16) / 2))+$(((h - 16) / 2))" +repage \
    "$PW_ROOT/tray16.png"
differ=$(compare -metric AE "$PW_ROOT/tray16.png" "$PW_ROOT/icon16.png" null: 2>&1) || true
assert_eq 0 "$differ" "pixels of the tray icon unlike the 16-pixel icon"

step "a second start without options ends silently and changes nothing"
run
assert_eq "0||" "$RC|$OUT|$ERR" "exit code and output of a second start"
assert pinwell_alive
assert stays_true 1 visible_notes_are 1

step "each command against the running instance, as the tray menu's item"
printf 'из буфера' >"$PW_ROOT/clip.txt"
start_bg xclip xclip -selection clipboard -quiet -i "$PW_ROOT/clip.txt"
wait_until 5 sh -c "xclip -selection clipboard -o | grep -qx 'из буфера'" ||
    fail "the clipboard was not set"
# arguments | notes visible after | sections in the file after | a note and its text
while IFS='|' read -r option text visible sections note expected; do
    if [ -n "$text" ]; then run "$option" "$text"; else run "$option"; fi
    assert_eq "0|" "$RC|$ERR" "exit code and standard error of $option $text"
    assert_wait 10 "$visible notes showing after $option" visible_notes_are "$visible"
    assert_wait 5 "$sections sections after $option" \
        sh -c "[ \$(grep -c '^\[PINWELL_NOTE_' '$(notes_file)') = $sections ]"
    [ -z "$note" ] || assert_wait 5 "the text of $note" key_is "$note" Text "$(b64 "$expected")"
done <<'TABLE'
--new-note|второй|2|2|PINWELL_NOTE_255|второй
--new-note||3|3|PINWELL_NOTE_254|из буфера
--hide-all||0|3|PINWELL_NOTE_256|текст
--show-all||3|3|PINWELL_NOTE_255|второй
TABLE

step "--new-note text longer than a note holds is cut where typing stops, and said"
run --new-note "$(printf 'x%.0s' $(seq 1023))"$'\n'"never"
assert_eq 0 "$RC" "exit code of the long text"
grep -q 'longer than a note holds' "$PW_ROOT/run.err" || fail "the cut was not said: $ERR"
assert_wait 10 "the cut note" key_is PINWELL_NOTE_253 Text "$(b64 "$(printf 'x%.0s' $(seq 1023))")"

step "--quit ends the instance with every note saved and the socket gone"
before=$(note_names | tr '\n' ' ')
run --quit
assert_eq "0|" "$RC|$ERR" "exit code and standard error of --quit"
wait_pinwell_exit 10
assert_eq 0 "$PINWELL_RC" "the instance's exit code"
assert_eq "$before" "$(note_names | tr '\n' ' ')" "the notes in the file"
assert key_is PINWELL_NOTE_256 Text "$(b64 'текст')"
assert key_is PINWELL_NOTE_254 Text "$(b64 'из буфера')"
assert not test -e "$socket"

step "a socket left by a killed instance: the next start takes over"
start_pinwell
assert_wait 10 "the notes back" visible_notes_are 4
assert_wait 5 "the command socket" test -S "$socket"
kill -KILL "$PINWELL_PID"
wait_pinwell_exit 5
assert test -S "$socket"
run --hide-all # nothing runs now: the dead socket is left alone
assert_eq "0|" "$RC|$ERR" "exit code and standard error with only a dead socket"
start_pinwell
assert_wait 10 "the notes back" visible_notes_are 4
run --hide-all
assert_eq "0|" "$RC|$ERR" "exit code and standard error of --hide-all to the new instance"
assert_wait 10 "every note hidden" visible_notes_are 0
run --quit
wait_pinwell_exit 10

step "--show-all starts Pinwell when none runs, every note showing"
start_bg pinwell.show-all pinwell --show-all
PINWELL_PID=$BG_PID
assert_wait 10 "every note showing" visible_notes_are 4
run --quit
wait_pinwell_exit 10
assert_eq 0 "$PINWELL_RC" "the exit code of the instance --show-all started"

step "another user's socket gets no command"
if [ "$(id -u)" != 0 ]; then
    echo "skipped: giving a socket to another user needs root"
else
    # Someone holds the lock and listens at the path, but the socket is nobody's.
    start_bg foreign-socket python3 -c '
import fcntl, os, pwd, socket, sys
lock, path, seen = sys.argv[1:]
held = open(lock, "w")
fcntl.flock(held, fcntl.LOCK_EX)
s = socket.socket(socket.AF_UNIX)
s.bind(path)
nobody = pwd.getpwnam("nobody")
os.chown(path, nobody.pw_uid, nobody.pw_gid)
s.listen(1)
s.accept()
open(seen, "w").close()' "$XDG_RUNTIME_DIR/pinwell.lock" "$socket" "$PW_ROOT/foreign-socket-reached"
    assert_wait 5 "the foreign socket" sh -c "[ \"\$(stat -c %U '$socket')\" = nobody ]"
    run --show-all
    assert_eq 1 "$RC" "exit code with another user's socket"
    grep -q 'not a socket of this user' "$PW_ROOT/run.err" || fail "the refusal was not said: $ERR"
    assert stays_true 1 not test -e "$PW_ROOT/foreign-socket-reached"
fi

pass
