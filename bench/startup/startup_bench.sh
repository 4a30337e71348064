#!/usr/bin/env bash
# Start-up with 1, 64 and 256 stored notes: the time from exec until every note
# window is mapped, and the resident memory once start-up is over, for Pinwell and
# for xpad holding the same notes (when it is installed), side by side under one
# Xvfb, first with no window manager, then with openbox (`WMS=openbox` for one of
# them only). Given the qt_floor program, it runs too: the same windows and kinds of
# children made by a Qt program that does nothing else, the least any Qt program can
# take.
#
#   bench/startup/startup_bench.sh <pinwell> <map_watch> [rounds] [qt_floor]
#
# `MEASURE=work` counts instead, with no window manager, the instructions from exec
# until every window is mapped (callgrind, the same from run to run where the time
# swings threefold on a loaded machine) beside the resident memory, for Pinwell and
# the floor at 1, 64, 256 and 10,000 notes, with their ratios. The pool names 257
# notes: at 10,000 Pinwell shows 257 windows and the floor makes as many, and the
# line after compares Pinwell's work and memory with its own at 256 notes.
#
# (`cmake --build build --target bench_startup` passes all; `bench_startup_work`
# counts.) Needs the packages xvfb and openbox, valgrind to count, and xpad to
# compare with it. Prints one line per program and note count (median of the
# rounds) and the ratios.
set -euo pipefail
PINWELL=${1:?path to the pinwell executable}
MAP_WATCH=${2:?path to the map_watch executable}
ROUNDS=${3:-3}
QT_FLOOR=${4:-}
MEASURE=${MEASURE:-time}
PROGRAMS=(pinwell)
[ "$MEASURE" = time ] && command -v xpad >/dev/null && PROGRAMS+=(xpad)
[ -n "$QT_FLOOR" ] && PROGRAMS+=(qt-floor)
if [ "$MEASURE" = work ]; then
    [ -n "$QT_FLOOR" ] || { echo "counting needs the qt_floor program" >&2; exit 2; }
    read -ra COUNTS <<<"${COUNTS:-1 64 256 10000}"
else
    read -ra COUNTS <<<"${COUNTS:-1 64 256}"
fi
MOST_NOTES=257 # the names the pool holds: more sections are kept, not shown

ROOT=$(mktemp -d)
cleanup() {
    pkill -P $$ 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
    rm -rf "$ROOT"
}
trap cleanup EXIT

DISPLAY_NUM=90
while [ -e /tmp/.X11-unix/X$DISPLAY_NUM ] || [ -e /tmp/.X$DISPLAY_NUM-lock ]; do
    DISPLAY_NUM=$((DISPLAY_NUM + 1))
done
export DISPLAY=:$DISPLAY_NUM
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

now_ms() { date +%s%3N; }

# A 1,000-character text of two lines, the same for every note but its number: a
# title line, then words such as a note holds (`TEXT=word` makes the second line
# one 990-character word instead, which a word-wrapped body cannot break).
make_text() { # number [line break]
    local words='Buy milk and bread, call the bank about the card, water the plants. '
    printf 'Note %04d%s' "$1" "${2:-$'\n'}"
    if [ "${TEXT:-words}" = word ]; then
        head -c 990 /dev/zero | tr '\0' 'x'
    else
        while [ ${#words} -lt 990 ]; do words+=$words; done
        printf '%s' "${words:0:990}"
    fi
}

write_pinwell_notes() { # folder count
    local file="$1/pinwell/pinwell_$(id -un | tr 'A-Z' 'a-z').PWF" i
    mkdir -p "$1/pinwell"
    : >"$file"
    for i in $(seq 1 "$2"); do
        printf '[PINWELL_NOTE_%d]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\nText_Color=0\r\nLeft=%d\r\nTop=%d\r\nWidth=200\r\nHeight=100\r\nBig_H=100\r\nBig_W=200\r\nTransp_Value=0\r\nAlarm_Date=30.12.1899\r\nAlarm_Time=0:00:00\r\nAlarm_Enabled=0\r\nOnTop=1\r\nSound=\r\nText=%s\r\n' \
            "$i" $((i * 3 % 800)) $((i * 2 % 600)) "$(make_text "$i" $'\r\n' | base64 -w0)" >>"$file"
    done
}

write_xpad_notes() { # folder count
    local dir="$1/xpad" i
    mkdir -p "$dir"
    for i in $(seq 1 "$2"); do
        make_text "$i" >"$dir/content-$i"
        printf 'width 200\nheight 100\nx %d\ny %d\nfollow_font 1\nfollow_color 1\nsticky 0\nhidden 0\ncontent content-%d\n' \
            $((i * 3 % 800)) $((i * 2 % 600)) "$i" >"$dir/info-$i"
    done
}

# Runs one program until it has `count` mapped windows; prints "ms rss_kb".
measure() { # count command...
    "$MAP_WATCH" "$@"
}

# Runs one program under callgrind until it has `count` mapped windows; prints the
# instructions executed until then (callgrind writes its counts out at that moment).
count_work() { # count command...
    local count=$1 out
    shift
    out=$(mktemp -d "$ROOT/callgrind.XXXX")
    MAP_WATCH_WHEN_MAPPED="callgrind_control --dump=mapped \$MAPPED_PID >/dev/null 2>&1" \
        "$MAP_WATCH" "$count" valgrind --tool=callgrind --callgrind-out-file="$out/out" \
        "$@" >/dev/null
    awk '/^summary:/ {print $2; exit}' "$out"/out.1
}

median() { sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }

# One run of a program with `count` notes, under `how` (measure or count_work); a
# notes file of each size is written once and copied for every run.
run_once() { # program count how
    local program=$1 count=$2 how=$3 windows=$(($2 < MOST_NOTES ? $2 : MOST_NOTES))
    local home="$ROOT/$program-$count" notes="$ROOT/notes-$count"
    rm -rf "$home"
    mkdir -p "$home/data" "$home/config" "$home/run"
    chmod 700 "$home/run"
    (
        export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
            XDG_RUNTIME_DIR=$home/run
        case $program in
        pinwell)
            [ -d "$notes" ] || write_pinwell_notes "$notes" "$count"
            cp -r "$notes/pinwell" "$home/data/"
            "$how" "$windows" "$PINWELL"
            ;;
        qt-floor) "$how" "$windows" "$QT_FLOOR" "$windows" ;;
        xpad)
            write_xpad_notes "$home/config" "$count"
            "$how" "$count" xpad
            ;;
        esac
    )
}

if [ "$MEASURE" = work ]; then
    echo "window manager: none; instructions counted by callgrind, memory the median of $ROUNDS runs"
    for count in "${COUNTS[@]}"; do
        for program in "${PROGRAMS[@]}"; do
            rsses=()
            for _ in $(seq "$ROUNDS"); do
                read -r _ r < <(run_once "$program" "$count" measure)
                rsses+=("$r")
            done
            r=$(printf '%s\n' "${rsses[@]}" | median)
            w=$(run_once "$program" "$count" count_work)
            printf '%-8s %5d notes: %11d instructions to all mapped, %7d kB resident\n' \
                "$program" "$count" "$w" "$r"
            eval "${program//-/_}_w_$count=$w ${program//-/_}_r_$count=$r"
        done
        pw=pinwell_w_$count fw=qt_floor_w_$count pr=pinwell_r_$count fr=qt_floor_r_$count
        awk -v a="${!pw}" -v b="${!fw}" -v c="${!pr}" -v d="${!fr}" -v n="$count" \
            'BEGIN{printf "ratio    %5d notes: instructions %.3f, memory %.3f (pinwell / qt-floor)\n", n, a/b, c/d}'
        if [ "$count" -gt "$MOST_NOTES" ] && [ -n "${pinwell_w_256:-}" ]; then
            awk -v a="${!pw}" -v b="$pinwell_w_256" -v c="${!pr}" -v d="$pinwell_r_256" -v n="$count" \
                'BEGIN{printf "ratio    %5d notes: instructions %.3f, memory %.3f (pinwell / pinwell with 256)\n", n, a/b, c/d}'
        fi
    done
    exit 0
fi

# Without a window manager a window is mapped as soon as the program asks: the
# time is the program's own. Under openbox each window waits for the window
# manager to frame and place it, which paces both programs alike.
read -ra WMS <<<"${WMS:-none openbox}"
for wm in "${WMS[@]}"; do
    echo "window manager: $wm"
    if [ "$wm" = openbox ]; then
        openbox >/dev/null 2>&1 &
        WM_PID=$!
        sleep 1
    fi
    for count in "${COUNTS[@]}"; do
        for program in "${PROGRAMS[@]}"; do
            times=() rsses=()
            for _ in $(seq "$ROUNDS"); do
                read -r t r < <(run_once "$program" "$count" measure)
                times+=("$t") rsses+=("$r")
            done
            t=$(printf '%s\n' "${times[@]}" | median)
            r=$(printf '%s\n' "${rsses[@]}" | median)
            printf '%-8s %4d notes: %6d ms to map, %7d kB resident\n' "$program" "$count" "$t" "$r"
            eval "${program//-/_}_t_$count=$t ${program//-/_}_r_$count=$r"
        done
        xt=xpad_t_$count
        [ -n "${!xt:-}" ] || continue
        for program in "${PROGRAMS[@]}"; do
            [ "$program" = xpad ] && continue
            pt=${program//-/_}_t_$count px=xpad_t_$count pr=${program//-/_}_r_$count xr=xpad_r_$count
            awk -v a="${!pt}" -v b="${!px}" -v c="${!pr}" -v d="${!xr}" -v n="$count" -v p="$program" \
                'BEGIN{printf "ratio    %4d notes: time %.3f, memory %.3f (%s / xpad)\n", n, a/b, c/d, p}'
        done
    done
    if [ -n "${WM_PID:-}" ]; then
        kill "$WM_PID"
        wait "$WM_PID" 2>/dev/null || true
        WM_PID=
    fi
done
