#!/usr/bin/env bash
# The system clock set while reminders wait (this test sets it; it needs the right
# to, and skips where it has none). Set back by ten minutes just before a note's
# moment, the note does not fire at that moment; set right again afterwards, past
# the moment, it fires within two seconds. Set forward past another note's moment,
# ten minutes ahead, that note fires within two seconds, centred, with its
# blinking icon. The clock is set back to the true time (its reading at the start
# plus the time run since on the monotonic clock) on every way out of the test.
# Nothing else of the suite runs meanwhile (desktop tests run one at a time), but
# the clock is the whole machine's: the jumps are kept short and small. The
# program logs each set clock its timer hears of.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

skip() {
    echo "SKIP: $PW_TEST_NAME: $*"
    _pw_passed=1
    exit 77
}

# The real-time clock: `clock anchor` prints the real and monotonic readings
# (ns); `clock set ANCHOR_REAL ANCHOR_MONO OFFSET_S` sets it OFFSET_S seconds
# off the true time the anchor gives; `clock try` sets it to its own reading, to
# learn whether setting it is allowed.
clock() {
    python3 - "$@" <<'PY'
import sys, time
R, M = time.CLOCK_REALTIME, time.CLOCK_MONOTONIC
what = sys.argv[1]
if what == "anchor":
    print(time.clock_gettime_ns(R), time.clock_gettime_ns(M))
elif what == "try":
    try:
        time.clock_settime_ns(R, time.clock_gettime_ns(R))
    except PermissionError:
        sys.exit(77)
elif what == "set":
    real, mono, offset = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    time.clock_settime_ns(R, real + (time.clock_gettime_ns(M) - mono) + int(offset * 1e9))
PY
}

clock try || skip "the system clock may not be set here"
read -r anchor_real anchor_mono <<<"$(clock anchor)"
clock_off=0
set_clock_off() { # seconds off the true time
    clock_off=$1
    clock set "$anchor_real" "$anchor_mono" "$1"
}
restore_clock() {
    [ "$clock_off" = 0 ] || set_clock_off 0
}
# Before the harness's own clean-up, which then sees the test's exit status.
restore_clock_then_clean_up() {
    local rc=$?
    set +e
    trap - ERR
    restore_clock
    (exit "$rc")
    _pw_cleanup
}
trap restore_clock_then_clean_up EXIT

# The harness's waits count bash's SECONDS, which follow the real-time clock; while
# it is off, waits count polls of 50 ms only.
polls_until() { # seconds command...
    local polls=$(($1 * 20))
    shift
    while [ "$polls" -gt 0 ]; do
        "$@" >/dev/null 2>&1 && return 0
        polls=$((polls - 1))
        sleep 0.05
    done
    return 1
}
mono_ms() { awk '{ printf "%d\n", $1 * 1000 }' /proc/uptime; }

user=$(id -un | tr '[:upper:]' '[:lower:]')
notes="$XDG_DATA_HOME/pinwell/pinwell_$user.PWF"
section() { # name left top epoch-seconds text
    printf '[%s]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\nText_Color=0\r\n' "$1"
    printf 'Left=%s\r\nTop=%s\r\nWidth=200\r\nHeight=100\r\nBig_H=100\r\nBig_W=200\r\n' "$2" "$3"
    printf 'Transp_Value=0\r\nAlarm_Date=%s\r\nAlarm_Time=%s\r\nAlarm_Enabled=1\r\n' \
        "$(date -d "@$4" +%F)" "$(date -d "@$4" +%T)"
    printf 'OnTop=0\r\nSound=\r\nText=%s\r\n' "$(printf '%s' "$5" | base64 -w0)"
}
key_of() { # section key
    tr -d '\r' <"$notes" | awk -v s="[$1]" -v k="$2=" '
        /^\[/ { inside = ($0 == s) } inside && index($0, k) == 1 { print substr($0, length(k) + 1) }'
}
disarmed() { [ "$(key_of "$1" Alarm_Enabled)" = 0 ]; }
note_window() { find_windows_by_name "^$1\$" | head -n 1; }
centred() { [ "$(window_geometry "$(note_window "$1")")" = "412 334 200 100" ]; }
blinks() {
    local i
    for i in 1 2 3 4 5 6; do
        import -window "$1" rgb:- 2>/dev/null | md5sum
        sleep 0.15
    done | sort -u | wc -l | grep -qv '^1$'
}

start_desktop
mkdir -p "$(dirname "$notes")"
start=$(date +%s)
back_moment=$((start + 20))
ahead_moment=$((start + 600))
{
    section PINWELL_NOTE_1 10 10 "$back_moment" "set back"
    section PINWELL_NOTE_2 10 600 "$ahead_moment" "set forward"
} >"$notes"
start_pinwell
assert_wait 15 "the program's tray icon" tray_icon_count_is 1
assert_wait 10 "both notes shown" window_is_viewable "$(note_window "set forward")"
assert not centred "set back"
# The reminders are waited for from half a second after the notes are loaded.
sleep 1
left=$((back_moment - $(date +%s)))
[ "$left" -ge 8 ] || fail "start-up took until ${left} s before the first moment"

step "the clock set back by ten minutes, ${left} s before the first note's moment"
set_clock_off -600
past_moment=$(($(mono_ms) + left * 1000 + 3000))
while [ "$(mono_ms)" -lt "$past_moment" ]; do
    tray_icon_count_is 1 || fail "a reminder fired with the clock set back"
    sleep 0.1
done
assert not centred "set back"
assert_eq 1 "$(key_of PINWELL_NOTE_1 Alarm_Enabled)" "still armed in the file"
# The kernel cancelled the wait as the clock was set, and the program heard it.
assert grep -q "the system clock was set" "$PINWELL_ERR"

step "the clock set right, 3 s past the moment: it fires"
set_clock_off 0
set_at=$(mono_ms)
polls_until 5 tray_icon_count_is 2 || fail "no reminder icon after the clock was set right"
step "fired $(($(mono_ms) - set_at)) ms after the clock was set"
[ $(($(mono_ms) - set_at)) -lt 2000 ] || fail "it took $(($(mono_ms) - set_at)) ms"
assert_wait 5 "the note centred" centred "set back"
assert_wait 5 "disarmed in the file" disarmed PINWELL_NOTE_1
assert not centred "set forward"

step "the clock set forward by ten minutes and a bit, past the other note's moment"
set_clock_off $((ahead_moment - $(date +%s) + 2))
set_at=$(mono_ms)
polls_until 5 tray_icon_count_is 3 || fail "no second reminder icon after the jump"
fired_in=$(($(mono_ms) - set_at))
set_clock_off 0
step "fired ${fired_in} ms after the jump"
[ "$fired_in" -lt 2000 ] || fail "it took ${fired_in} ms"
assert_wait 5 "the note centred" centred "set forward"
assert_wait 5 "disarmed in the file" disarmed PINWELL_NOTE_2
assert blinks "$(tray_icons | tail -n 1)"
pass
