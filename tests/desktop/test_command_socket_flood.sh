#!/usr/bin/env bash
# A program of the same user that opens a thousand connections to the command
# socket and sends nothing, against a Pinwell under the usual limit of 1,024 open
# files: the socket stays, a later command still arrives, every key is still
# saved, and the descriptors come back once the connections close.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

socket_path() { find "$XDG_RUNTIME_DIR" -name org.pinwell.Pinwell.socket -type s | head -n 1; }
open_descriptors() { find "/proc/$PINWELL_PID/fd" -mindepth 1 | wc -l; }
fewer_descriptors_than() { [ "$(open_descriptors)" -lt "$1" ]; }
text_is() { [ "$(note_key PINWELL_NOTE_256 Text)" = "$(printf '%s' "$1" | base64 -w0)" ]; }

start_desktop
start_pinwell
wait_tray_icon
prlimit --pid "$PINWELL_PID" --nofile=1024:1024
sock=$(socket_path)
[ -S "$sock" ] || fail "no command socket under $XDG_RUNTIME_DIR"
before=$(open_descriptors)

step "1,020 idle connections, held open"
held="$PW_ROOT/held"
start_bg holder prlimit --nofile=4096:4096 /usr/bin/python3 -c '
import socket, sys, time
held = []
for _ in range(1020):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(sys.argv[1])
    held.append(s)
open(sys.argv[2], "w").write(str(len(held)))
time.sleep(600)
' "$sock" "$held"
holder_pid=$BG_PID
assert_wait 20 "every connection made" test -s "$held"
# Long enough for every idle peer to have been taken in and let go.
sleep 3
assert test -S "$sock"

step "a command still arrives, and its note is saved"
"$PINWELL_BIN" --new-note "после" || fail "--new-note was not delivered (exit $?)"
assert_wait 10 "the new note" note_shows
assert_wait 5 "the note in the file" text_is "после"
NOTE=$(note_window)
focus_window "$NOTE"
xdotool key End
xdotool type --delay 50 "!!"
assert_wait 5 "every key in the file" text_is "после!!"

step "the connections close: the program's descriptors come back"
kill "$holder_pid"
assert_wait 10 "descriptors back near $before (are $(open_descriptors))" \
    fewer_descriptors_than $((before + 20))
"$PINWELL_BIN" --show-all || fail "--show-all was not delivered (exit $?)"
stop_pinwell
assert text_is "после!!"
pass
