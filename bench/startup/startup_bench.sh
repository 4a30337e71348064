#!/usr/bin/env bash
# Start-up with 1, 64 and 256 stored notes: the time from exec until every note
# window is mapped, and the resident memory once start-up is over, for Pinwell and
# for xpad holding the same notes, side by side under one Xvfb, first with no
# window manager, then with openbox (`WMS=openbox` for one of them only). Given the
# qt_floor program, it runs too: the same windows and kinds of children made by a
# Qt program that does nothing else, the least any Qt program can take.
#
#   bench/startup/startup_bench.sh <pinwell> <map_watch> [rounds] [qt_floor]
#
# (`cmake --build build --target bench_startup` passes all.) Needs the packages
# xvfb, openbox and xpad. Prints one line per program and note count (median of
# the rounds) and the ratios to xpad.
set -euo pipefail
PINWELL=${1:?path to the pinwell executable}
MAP_WATCH=${2:?path to the map_watch executable}
ROUNDS=${3:-3}
QT_FLOOR=${4:-}
PROGRAMS=(pinwell xpad)
[ -n "$QT_FLOOR" ] && PROGRAMS+=(qt-floor)
read -ra COUNTS <<<"${COUNTS:-1 64 256}"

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

median() { sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }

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
                home="$ROOT/$program-$count"
                rm -rf "$home"
                mkdir -p "$home/data" "$home/config" "$home/run"
                chmod 700 "$home/run"
                if [ "$program" = pinwell ]; then
                    write_pinwell_notes "$home/data" "$count"
                    read -r t r < <(HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
                        XDG_RUNTIME_DIR=$home/run measure "$count" "$PINWELL")
                elif [ "$program" = qt-floor ]; then
                    read -r t r < <(HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
                        XDG_RUNTIME_DIR=$home/run measure "$count" "$QT_FLOOR" "$count")
                else
                    write_xpad_notes "$home/config" "$count"
                    read -r t r < <(HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
                        XDG_RUNTIME_DIR=$home/run measure "$count" xpad)
                fi
                times+=("$t") rsses+=("$r")
            done
            t=$(printf '%s\n' "${times[@]}" | median)
            r=$(printf '%s\n' "${rsses[@]}" | median)
            printf '%-8s %4d notes: %6d ms to map, %7d kB resident\n' "$program" "$count" "$t" "$r"
            eval "${program//-/_}_t_$count=$t ${program//-/_}_r_$count=$r"
        done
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
