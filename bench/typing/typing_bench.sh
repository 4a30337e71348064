#!/bin/sh
# Typing into a note beside 255 stored notes, with every fsync made 50 ms slower:
# keystroke-to-repaint latency and the time until the file holds the final text, at
# 20 and at 200 keys a second. Given a second typing_bench built from another tree
# (an older commit, say), runs both side by side in the same folder.
#
#   typing_bench.sh <typing_bench> <libfsync_delay.so> [<other typing_bench>] [folder]
#
# The folder (default: the system's temporary folder) should be on the disk whose
# speed matters. The edit box is shown on the offscreen platform, so no display is
# needed; the main loop does the same work as on a screen, less the X round trips.
set -eu
bench=$1
shim=$2
other=${3:-}
folder=${4:-${TMPDIR:-/tmp}}
keys=${TYPING_KEYS:-100}

run() {
    label=$1
    program=$2
    shift 2
    printf '%-7s ' "$label"
    QT_QPA_PLATFORM=offscreen LD_PRELOAD="$shim" "$program" --folder "$folder" "$@" 2>/dev/null
}

for rate in 20 200; do
    if [ -n "$other" ]; then
        run other "$other" --notes 256 --rate "$rate" --keys "$keys"
    fi
    run this "$bench" --notes 256 --rate "$rate" --keys "$keys"
done
echo "latency: from a key's scheduled press to the first repaint of the edit box after it"
echo "took the key; 'last key taken after': how late the box took the last key (keeping up"
echo "means close to 0); one write: replacing the same file once, with the same shim"
