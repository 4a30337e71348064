#!/usr/bin/env bash
# How often an idle Pinwell wakes up while a reminder waits: one note stored with
# its reminder armed an hour ahead, the program on the test desktop (Xvfb,
# openbox, trayer: no tray blinking, no dialog open), left alone for SECONDS
# seconds once its start-up is over, twice. Prints the context switches of all its
# threads over each span (voluntary + involuntary, read from
# /proc/PID/task/*/status), per thread and in all, and per minute.
#
#   bench/reminder/idle_wakeups_bench.sh <pinwell> [seconds] [helpers folder]
#
# (`cmake --build build --target bench_reminder` runs it for 60 s.) Needs what the
# desktop tests need.
set -euo pipefail
PINWELL=$(realpath "${1:?path to the pinwell executable}")
SPAN=${2:-60}
HELPERS=${3:-$(dirname "$PINWELL")/tests/desktop}
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/desktop/harness.sh" "$PINWELL" "$HELPERS"

# What every thread of PID has switched so far, one line per thread (name count),
# then the sum.
switches() {
    local task name count total=0
    for task in /proc/"$1"/task/*; do
        name=$(cat "$task/comm" 2>/dev/null) || continue
        count=$(awk '/ctxt_switches/ { n += $2 } END { print n + 0 }' "$task/status" 2>/dev/null) ||
            continue
        echo "${task##*/} $name $count"
        total=$((total + count))
    done
    echo "total - $total"
}

user=$(id -un | tr '[:upper:]' '[:lower:]')
notes="$XDG_DATA_HOME/pinwell/pinwell_$user.PWF"
mkdir -p "$(dirname "$notes")"
{
    printf '[PINWELL_NOTE_1]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\nText_Color=0\r\n'
    printf 'Left=100\r\nTop=100\r\nWidth=200\r\nHeight=100\r\nBig_H=100\r\nBig_W=200\r\nTransp_Value=0\r\n'
    printf 'Alarm_Date=%s\r\nAlarm_Time=%s\r\nAlarm_Enabled=1\r\n' "$(date -d '+1 hour' +%F)" "$(date -d '+1 hour' +%T)"
    printf 'OnTop=1\r\nSound=\r\nText=%s\r\n' "$(printf 'waiting' | base64 -w0)"
} >"$notes"

start_desktop
start_pinwell
assert_wait 15 "the program's tray icon" tray_icon_count_is 1
# Start-up's own work (the notes file's first write, the tray's embedding) is over.
sleep 5
# Two spans one after the other: Qt trims its pixmap cache once, 30 s after the
# first icon is drawn, which falls in the first span of a minute; the second shows
# the program left alone.
for span in 1 2; do
    before=$(switches "$PINWELL_PID")
    sleep "$SPAN"
    after=$(switches "$PINWELL_PID")
    assert pinwell_alive
    assert_eq 1 "$(tray_icons | wc -l)" "tray icons (none blinking)"
    echo "span $span: context switches of an idle pinwell with one reminder armed, over ${SPAN} s:"
    join <(sort <<<"$before") <(sort <<<"$after") |
        awk '$1 != "total" { printf "  %-16s %6d\n", $2, $5 - $3 }' | sort -k2 -n -r
    total=$(($(awk '$1 == "total" { print $3 }' <<<"$after") - $(awk '$1 == "total" { print $3 }' <<<"$before")))
    echo "span $span in all: $total over ${SPAN} s, $((total * 60 / SPAN)) a minute"
done
pass
