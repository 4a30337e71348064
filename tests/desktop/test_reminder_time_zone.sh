#!/usr/bin/env bash
# The time zone set while a reminder waits: a reminder is due at a time of day where
# the user is, so a zone three hours ahead brings a note due two hours ahead of the
# old zone's clock to its moment, and it fires within two seconds, with its blinking
# icon. The test runs in a mount namespace of its own, where /etc/localtime is a
# copy it may write; the machine's zone is not touched. Skipped where no such
# namespace can be made.
if [ -z "${PW_OWN_MOUNTS:-}" ]; then
    PW_OWN_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@" ||
        exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

skip() {
    echo "SKIP: $PW_TEST_NAME: $*"
    _pw_passed=1
    exit 77
}

zone="$PW_ROOT/localtime"
cp /usr/share/zoneinfo/Etc/UTC "$zone" || skip "no time zone data"
mount --bind "$zone" /etc/localtime 2>/dev/null || skip "/etc/localtime cannot be replaced here"
unset TZ # the zone is /etc/localtime's

user=$(id -un | tr '[:upper:]' '[:lower:]')
notes="$XDG_DATA_HOME/pinwell/pinwell_$user.PWF"
key_of() { # section key
    tr -d '\r' <"$notes" | awk -v s="[$1]" -v k="$2=" '
        /^\[/ { inside = ($0 == s) } inside && index($0, k) == 1 { print substr($0, length(k) + 1) }'
}
disarmed() { [ "$(key_of PINWELL_NOTE_1 Alarm_Enabled)" = 0 ]; }

start_desktop
mkdir -p "$(dirname "$notes")"
due=$(($(date +%s) + 2 * 3600))
{
    printf '[PINWELL_NOTE_1]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\nText_Color=0\r\n'
    printf 'Left=10\r\nTop=10\r\nWidth=200\r\nHeight=100\r\nBig_H=100\r\nBig_W=200\r\n'
    printf 'Transp_Value=0\r\nAlarm_Date=%s\r\nAlarm_Time=%s\r\nAlarm_Enabled=1\r\n' \
        "$(date -u -d "@$due" +%F)" "$(date -u -d "@$due" +%T)"
    printf 'OnTop=0\r\nSound=\r\nText=%s\r\n' "$(printf 'in two hours' | base64 -w0)"
} >"$notes"
start_pinwell
assert_wait 15 "the program's tray icon" tray_icon_count_is 1
sleep 1.5
assert_eq 1 "$(key_of PINWELL_NOTE_1 Alarm_Enabled)" "still armed two hours ahead"

step "the zone set three hours ahead"
cat /usr/share/zoneinfo/Etc/GMT-3 >"$zone" # POSIX signs: three hours east of UTC
assert_wait 2 "the note fired (disarmed in the file)" disarmed
assert_wait 2 "the note's blinking icon" tray_icon_count_is 2
grep -q "the time zone was set" "$PINWELL_ERR" || fail "the program did not hear of the zone"

pass
