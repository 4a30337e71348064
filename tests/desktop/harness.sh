# Pinwell desktop test harness: the built program on a private X desktop.
#
# A test script sources this file with the arguments CTest passes it:
#     source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"
#     $1  the built pinwell (or $PINWELL_BIN)
#     $2  folder of the helper programs hotkey_grab_probe, selection_owner
#         (or $PINWELL_HELPERS)
# It then starts what it needs, drives the program and ends with `pass`.
# Everything lives under one private temporary root, $PW_ROOT, with HOME,
# XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_CACHE_HOME,
# XDG_RUNTIME_DIR (mode 0700) and TMPDIR inside it; nothing outside is touched.
# On exit, pass or fail, every process the harness started is stopped and the
# root removed (PW_KEEP_ROOT=1 keeps it for a post-mortem). On failure the
# tails of pinwell's output are printed. Logs of every process started are in
# $PW_LOGS. LANG is C.UTF-8 unless PW_LANG is set before sourcing.
#
# Desktop pieces (each waits until the piece is really ready, then returns):
#   start_desktop [--no-tray] [--picom] [--pulse]
#                          Xvfb + session D-Bus + openbox + trayer (+ options)
#   start_xvfb             Xvfb 1024x768x24 on a free display; exports DISPLAY.
#                          PW_XVFB_SCREENS replaces its screens, e.g. two
#                          joined by Xinerama
#   start_dbus             private session bus; exports DBUS_SESSION_BUS_ADDRESS;
#                          PW_DBUS_SERVICES names a folder of .service files
#                          the bus may start on demand.
#                          The XEmbed tray does not need it, but without one
#                          Qt's D-Bus use autolaunches a bus (dbus-x11) that
#                          outlives the test.
#   start_openbox          openbox with a minimal config of its own
#   start_trayer           trayer, the XEmbed tray host (_NET_SYSTEM_TRAY_S0 owned)
#   start_picom / stop_picom   compositor (xrender, no config); _NET_WM_CM_S0
#   start_pulse            PulseAudio with the default sink "pinwell_null";
#                          exports PULSE_SERVER; PW_PULSE_SINK names the sink
#   start_notifications    dunst, a real notification server, on the session
#                          bus (start_dbus first); its context menu takes the
#                          first button, so `dunstctl action 0` presses the button
#                          of the newest message. Every Notify call on the bus is
#                          logged to $PW_NOTIFY_LOG (dbus-monitor)
#   notices_asked          how many messages were asked for (Notify calls) so far
#   start_accessibility    the AT-SPI accessibility bus and its registry for the
#                          session bus (start_dbus first), accessibility on;
#                          exports QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 so that
#                          pinwell joins it. accessible_tree NAME prints the tree
#                          of application NAME (atspi_tree.py)
#   start_focus_window [text]  an xmessage window that takes the focus;
#                          sets FOCUS_WINDOW (id) and FOCUS_PID
#   start_bg NAME CMD...   any other background process, stopped at exit;
#                          sets BG_PID, output in $PW_LOGS/NAME.{out,err}
#   selection_owned NAME   true if some client owns the X selection NAME
#
# The program:
#   start_pinwell          starts $PINWELL_BIN; sets PINWELL_PID, PINWELL_OUT,
#                          PINWELL_ERR (log files). QT_LOGGING_RULES defaults to
#                          "pinwell.*=true" so the program's log lines show.
#   pinwell_alive [pid]    true while the process runs (zombies count as ended)
#   wait_pinwell_exit SECS sets PINWELL_RC to its exit code; fails after SECS
#   stop_pinwell           SIGTERM, then SIGKILL after 5 s; sets PINWELL_RC
#   pinwell_reactions      the larger of: hotkey log lines, pinwell client
#                          windows. Rises by one each time the hotkey is
#                          handled, whether the handler logs, makes a note, or both
#   pinwell_reactions_above N      true once pinwell_reactions exceeds N
#   press_hotkey           xdotool key ctrl+shift+F12
#   press_hotkey_until_handled SECS   for a start-up with no outward sign of
#                          being ready: presses once a second until pinwell
#                          reacts; false after SECS
#   hotkey_grab_refused    true if another client cannot grab Ctrl+Shift+F12
#                          now (someone holds it); false if it could
#
# Windows (always looked up afresh; ids change when windows are rebuilt):
#   pinwell_windows [--visible]    windows of PINWELL_PID or of WM_CLASS "pinwell"
#   pinwell_clients_missing_skip_taskbar   prints pinwell's managed windows that
#                          lack _NET_WM_STATE_SKIP_TASKBAR; true if there are any
#   windows_of_pid PID [--visible]   ids of windows whose _NET_WM_PID is PID
#   client_windows [PID]   openbox's _NET_CLIENT_LIST, optionally only PID's
#   window_geometry WIN    prints "x y width height", absolute
#   window_prop WIN PROP   the property's value as xprop prints it after "="
#   window_has_state WIN ATOM      e.g. _NET_WM_STATE_SKIP_TASKBAR
#   window_is_viewable WIN
#   asks_for_fixed_dialog WIN      the window's _MOTIF_WM_HINTS allow neither
#                          resizing, minimising nor maximising (nor their
#                          buttons), and openbox offers no maximising
#   viewable_only          filter: of the window ids on its input, prints those
#                          viewable
#   active_window          the window openbox says is active (decimal id)
#   focus_window WIN       activates WIN and waits until it is active
#   find_windows_by_class CLASS    WM_CLASS instance or class equals CLASS
#   find_windows_by_name NAME      WM_NAME / _NET_WM_NAME matches NAME (regex)
#   descendants WIN        every window below WIN
#
# Tray:
#   tray_host_window       trayer's top-level window
#   pinwell_tray_icon      prints the id of pinwell's icon inside the tray host
#   wait_tray_icon [SECS]  waits for it; sets PINWELL_TRAY_ICON
#   tray_icons             pinwell's icons in the tray, its own first, then the
#                          fired reminders' in the order they came
#   tray_icon_count_is N
#   tray_icon_click BUTTON [count]   clicks the middle of pinwell's tray icon
#   open_tray_menu         right-click on the icon (again if the click was lost
#                          while a menu closed); waits for the pop-up menu,
#                          sets PINWELL_MENU
#   popup_menu_of PID      prints the id of PID's open pop-up menu window
#   menu_choose_from_top N / menu_choose_from_bottom N
#                          keyboard: Down N times (Up N times) and Return in
#                          the open menu; separators are skipped by the menu
#   menu_click_last_item   mouse: clicks the bottom item of the open menu
#
# The notes file and the notes:
#   notes_file             path of the notes file under XDG_DATA_HOME
#   note_section NAME LEFT TOP TEXT   a whole note section, to plant in a file
#   note_key SECTION KEY   the key's value in that section of the notes file
#   key_is SECTION KEY VALUE       note_key equals VALUE
#   has_section SECTION    the notes file holds the section
#   note_window            the one visible client window of pinwell (fails when
#                          none or several show); note_shows is its test form
#   geometry_is WIN "x y w h"      window_geometry equals it
#
# Waiting and checks:
#   wait_until SECS CMD... polls CMD every 50 ms until it succeeds; false after
#                          SECS. Never sleep for a fixed time instead.
#   not CMD...             true when CMD fails (for wait_until / assert)
#   stays_true SECS CMD... CMD must hold at every poll for SECS (for "nothing
#                          happens" checks, which cannot end early)
#   fail MSG               prints "FAIL: <test>: MSG" and exits 1
#   assert CMD...          fails naming CMD if it does not succeed
#   assert_eq EXPECTED ACTUAL WHAT
#   assert_wait SECS WHAT CMD...    wait_until or fail "timed out: WHAT"
#   step MSG               prints a progress line
#   pass                   prints the final "PASS: <test>" line and exits 0

set -euo pipefail

PW_TEST_NAME="$(basename "${0%.sh}")"
PINWELL_BIN="${PINWELL_BIN:-${1:-}}"
PINWELL_HELPERS="${PINWELL_HELPERS:-${2:-}}"

# ---------------------------------------------------------------- reporting

step() { echo "-- $*"; }

fail() {
    # fd 7 is the test's own stderr, also from inside wait_until's silenced polls.
    echo "FAIL: $PW_TEST_NAME: $*" >&7
    _pw_failed=1
    exit 1
}

pass() {
    _pw_passed=1
    echo "PASS: $PW_TEST_NAME"
    exit 0
}

assert() {
    "$@" || fail "not true: $*"
}

assert_eq() {
    [ "$1" = "$2" ] || fail "${3:-value}: expected '$1', got '$2'"
}

assert_wait() {
    local secs=$1 what=$2
    shift 2
    wait_until "$secs" "$@" || fail "timed out after ${secs}s: $what"
}

# ---------------------------------------------------------------- waiting

wait_until() {
    local secs=$1
    shift
    local deadline=$((SECONDS + secs))
    # SECONDS counts whole seconds, so also count polls to keep short waits honest.
    local polls=$((secs * 20))
    while :; do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        polls=$((polls - 1))
        if [ "$polls" -le 0 ] || [ "$SECONDS" -gt "$deadline" ]; then
            return 1
        fi
        sleep 0.05
    done
}

not() { ! "$@"; }

stays_true() {
    local secs=$1
    shift
    local polls=$((secs * 20))
    while [ "$polls" -gt 0 ]; do
        "$@" >/dev/null 2>&1 || return 1
        polls=$((polls - 1))
        sleep 0.05
    done
}

# ---------------------------------------------------------------- processes

# Every process started here, until it has been waited for: a reaped pid may be
# reused by a stranger, so it must leave the list then.
_pw_pids=()

_pw_track() {
    _pw_pids+=("$1")
}

_pw_reap() {
    local pid=$1 rc=0 i
    wait "$pid" 2>/dev/null || rc=$?
    for i in "${!_pw_pids[@]}"; do
        [ "${_pw_pids[$i]}" != "$pid" ] || unset '_pw_pids[i]'
    done
    return "$rc"
}

# True while PID runs; a zombie child that has not been waited for has ended.
pinwell_alive() {
    local pid=${1:-${PINWELL_PID:-}} stat
    [ -n "$pid" ] || return 1
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

_pw_stop_pid() {
    local pid=$1
    if pinwell_alive "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        if ! wait_until 5 _pw_not_alive "$pid"; then
            kill -KILL "$pid" 2>/dev/null || true
            wait_until 5 _pw_not_alive "$pid" || true
        fi
    fi
    _pw_reap "$pid" || true
}

_pw_not_alive() { ! pinwell_alive "$1"; }

start_bg() {
    local name=$1
    shift
    "$@" >"$PW_LOGS/$name.out" 2>"$PW_LOGS/$name.err" &
    BG_PID=$!
    _pw_track "$BG_PID"
}

_pw_cleanup() {
    local rc=$?
    set +e
    trap - EXIT INT TERM
    # Newest first: pinwell leaves while its desktop is still there.
    local pids=("${_pw_pids[@]}") i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        _pw_stop_pid "${pids[$i]}"
    done
    if [ "${_pw_passed:-0}" != 1 ]; then
        [ "${_pw_failed:-0}" = 1 ] || echo "FAIL: $PW_TEST_NAME: stopped early (exit $rc)" >&2
        local log
        for log in "$PW_LOGS"/pinwell.*; do
            [ -s "$log" ] || continue
            echo "---- last lines of $(basename "$log")" >&2
            tail -n 20 "$log" >&2
        done
        [ "$rc" -ne 0 ] || rc=1
    fi
    if [ "${PW_KEEP_ROOT:-0}" = 1 ]; then
        echo "kept $PW_ROOT" >&2
    else
        rm -rf "$PW_ROOT"
    fi
    exit "$rc"
}

_pw_on_error() {
    echo "FAIL: $PW_TEST_NAME: command failed (line $1): $2" >&2
    _pw_failed=1
}

# ---------------------------------------------------------------- private root

_pw_make_root() {
    PW_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/pinwell-desktop.XXXXXX")
    PW_LOGS="$PW_ROOT/logs"
    mkdir -p "$PW_LOGS" "$PW_ROOT/home" "$PW_ROOT/data" "$PW_ROOT/config" \
        "$PW_ROOT/config-dirs" "$PW_ROOT/cache" "$PW_ROOT/tmp"
    export HOME="$PW_ROOT/home"
    export XDG_DATA_HOME="$PW_ROOT/data"
    export XDG_CONFIG_HOME="$PW_ROOT/config"
    export XDG_CONFIG_DIRS="$PW_ROOT/config-dirs"
    export XDG_CACHE_HOME="$PW_ROOT/cache"
    # Qt 6.4 ignores a runtime folder whose mode is not 0700; mktemp makes it so.
    XDG_RUNTIME_DIR=$(mktemp -d "$PW_ROOT/runtime.XXXXXX")
    export XDG_RUNTIME_DIR
    export TMPDIR="$PW_ROOT/tmp"
    # Nothing of the caller's desktop session may leak into the test desktop.
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER \
        PULSE_SERVER PULSE_COOKIE XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DESKTOP_SESSION \
        QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR LC_ALL
    export QT_QPA_PLATFORM=xcb
    export LANG="${PW_LANG:-C.UTF-8}"
    # GTK programs (trayer) would otherwise look for the accessibility bus.
    export NO_AT_BRIDGE=1
}

# ---------------------------------------------------------------- desktop pieces

_pw_helper() {
    local path="$PINWELL_HELPERS/$1"
    [ -x "$path" ] || fail "helper $1 not built at $path"
    echo "$path"
}

selection_owned() {
    "$(_pw_helper selection_owner)" "$1" >/dev/null
}

start_xvfb() {
    local fdfile
    fdfile=$(mktemp "$PW_ROOT/xvfb.display.XXXXXX") # a test may start a second desktop
    # -displayfd lets the server take the first display whose lock file and
    # socket are free, atomically, and tells us which one once it accepts clients.
    # shellcheck disable=SC2086 # the screens are words by design
    Xvfb -displayfd 3 ${PW_XVFB_SCREENS:--screen 0 1024x768x24} -nolisten tcp -noreset \
        3>"$fdfile" >"$PW_LOGS/xvfb.out" 2>"$PW_LOGS/xvfb.err" &
    _pw_track $!
    wait_until 15 test -s "$fdfile" || fail "Xvfb did not start: $(tail -n 5 "$PW_LOGS/xvfb.err")"
    export DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
    wait_until 10 xdpyinfo || fail "display $DISPLAY does not answer"
}

start_dbus() {
    local config="$PW_ROOT/dbus-session.conf" socket="$XDG_RUNTIME_DIR/bus"
    # No service folders but the test's own (PW_DBUS_SERVICES): nothing gets
    # activated behind the harness's back (the accessibility bus, for one), so
    # every bus client is ours.
    cat >"$config" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$socket</listen>
  <auth>EXTERNAL</auth>${PW_DBUS_SERVICES:+
  <servicedir>$PW_DBUS_SERVICES</servicedir>}
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    start_bg dbus dbus-daemon --nofork --nopidfile --config-file="$config"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$socket"
    wait_until 10 dbus-send --session --print-reply --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.GetId ||
        fail "session bus did not start: $(tail -n 5 "$PW_LOGS/dbus.err")"
}

start_openbox() {
    local rc="$PW_ROOT/openbox-rc.xml"
    cat >"$rc" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <mouse>
    <context name="Frame">
      <mousebind button="A-Left" action="Drag"><action name="Move"/></mousebind>
    </context>
  </mouse>
</openbox_config>
EOF
    start_bg openbox openbox --sm-disable --config-file "$rc"
    wait_until 15 _pw_wm_running || fail "openbox did not start: $(tail -n 5 "$PW_LOGS/openbox.err")"
}

_pw_wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

start_trayer() {
    start_bg trayer trayer --edge top --align right --widthtype pixel --width 100 \
        --height 24 --transparent false
    PW_TRAYER_PID=$BG_PID
    wait_until 15 selection_owned _NET_SYSTEM_TRAY_S0 ||
        fail "trayer did not take the tray: $(tail -n 5 "$PW_LOGS/trayer.err")"
}

start_picom() {
    start_bg picom picom --backend xrender --config /dev/null
    PW_PICOM_PID=$BG_PID
    wait_until 15 selection_owned _NET_WM_CM_S0 ||
        fail "picom did not start compositing: $(tail -n 5 "$PW_LOGS/picom.err")"
}

stop_picom() {
    [ -n "${PW_PICOM_PID:-}" ] || return 0
    _pw_stop_pid "$PW_PICOM_PID"
    PW_PICOM_PID=
    wait_until 10 _pw_not_owned _NET_WM_CM_S0 || fail "compositor selection still owned"
}

_pw_not_owned() { ! selection_owned "$1"; }

start_pulse() {
    local dir="$PW_ROOT/pulse"
    mkdir -p "$dir/state"
    export PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir/state"
    export PULSE_SERVER="unix:$dir/native"
    PW_PULSE_SINK=pinwell_null
    start_bg pulse pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --realtime=no --high-priority=no --log-target=stderr \
        -L "module-null-sink sink_name=$PW_PULSE_SINK" \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1"
    wait_until 15 pactl info || fail "PulseAudio did not start: $(tail -n 5 "$PW_LOGS/pulse.err")"
    pactl set-default-sink "$PW_PULSE_SINK"
}

start_notifications() {
    local config="$PW_ROOT/dunstrc" chooser="$PW_ROOT/first-choice.sh"
    printf '#!/bin/sh\nhead -n 1\n' >"$chooser"
    chmod +x "$chooser"
    # Messages stay until acted on, so that the test reads them whatever its pace.
    cat >"$config" <<EOF
[global]
    dmenu = $chooser
    follow = none
[urgency_low]
    timeout = 0
[urgency_normal]
    timeout = 0
[urgency_critical]
    timeout = 0
EOF
    PW_NOTIFY_LOG="$PW_LOGS/notify-watch.out"
    start_bg notify-watch dbus-monitor --session \
        "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"
    # The monitor is in place once it has seen its own start on the bus.
    wait_until 10 test -s "$PW_NOTIFY_LOG" || fail "dbus-monitor did not start"
    start_bg dunst dunst -config "$config"
    wait_until 15 dbus-send --session --print-reply --dest=org.freedesktop.Notifications \
        /org/freedesktop/Notifications org.freedesktop.Notifications.GetServerInformation ||
        fail "dunst did not take the notification service: $(tail -n 5 "$PW_LOGS/dunst.err")"
}

start_accessibility() {
    start_bg atspi-bus /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1
    wait_until 15 _pw_a11y_address || fail "no accessibility bus: $(tail -n 5 "$PW_LOGS/atspi-bus.err")"
    AT_SPI_BUS_ADDRESS=$(_pw_a11y_address)
    # The registry, which the bus would start on demand, is started here so that it
    # ends with the test.
    AT_SPI_BUS_ADDRESS=$AT_SPI_BUS_ADDRESS start_bg atspi-registry /usr/libexec/at-spi2-registryd
    wait_until 15 dbus-send --bus="$AT_SPI_BUS_ADDRESS" --print-reply \
        --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
        org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:Name ||
        fail "the accessibility registry did not start: $(tail -n 5 "$PW_LOGS/atspi-registry.err")"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

_pw_a11y_address() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ' | grep .
}

accessible_tree() {
    timeout 30 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_tree.py" "$1"
}

notices_asked() {
    grep -c 'member=Notify$' "$PW_NOTIFY_LOG" || true
}

start_desktop() {
    local tray=1 picom=0 pulse=0 arg
    for arg in "$@"; do
        case $arg in
        --no-tray) tray=0 ;;
        --picom) picom=1 ;;
        --pulse) pulse=1 ;;
        *) fail "start_desktop: unknown option $arg" ;;
        esac
    done
    start_xvfb
    start_dbus
    start_openbox
    [ "$tray" = 0 ] || start_trayer
    [ "$picom" = 0 ] || start_picom
    [ "$pulse" = 0 ] || start_pulse
}

start_focus_window() {
    local text=${1:-"another program"}
    start_bg focus xmessage -name pinwell_focus_target -center "$text"
    FOCUS_PID=$BG_PID
    wait_until 10 find_windows_by_class pinwell_focus_target || fail "xmessage did not map"
    FOCUS_WINDOW=$(find_windows_by_class pinwell_focus_target | head -n 1)
    focus_window "$FOCUS_WINDOW"
}

# ---------------------------------------------------------------- windows

_pw_hex_to_dec() { printf '%d\n' "$1"; }

windows_of_pid() {
    local pid=$1 visible=${2:-}
    if [ "$visible" = --visible ]; then
        xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null || true
    else
        xdotool search --all --pid "$pid" 2>/dev/null || true
    fi
}

pinwell_windows() {
    local visible=${1:-} win
    {
        windows_of_pid "$PINWELL_PID" "$visible"
        for win in $(find_windows_by_class pinwell || true); do
            if [ "$visible" != --visible ] || window_is_viewable "$win"; then
                echo "$win"
            fi
        done
    } | sort -u
}

pinwell_clients_missing_skip_taskbar() {
    local win found=1
    for win in $(client_windows "$PINWELL_PID"); do
        if ! window_has_state "$win" _NET_WM_STATE_SKIP_TASKBAR; then
            echo "$win"
            found=0
        fi
    done
    return $found
}

client_windows() {
    local pid=${1:-} win
    for win in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
        win=$(_pw_hex_to_dec "$win")
        if [ -z "$pid" ] || [ "$(window_prop "$win" _NET_WM_PID)" = "$pid" ]; then
            echo "$win"
        fi
    done
}

window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

window_prop() {
    xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]*= //p'
}

window_has_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -qw "$2"
}

asks_for_fixed_dialog() {
    local hints flags functions decorations
    hints=$(window_prop "$1" _MOTIF_WM_HINTS)
    IFS=', ' read -r flags functions decorations _ <<<"$hints"
    [ -n "$decorations" ] || return 1
    # Functions and decorations both given; no resize (2), minimise (8) or maximise
    # (16) function; no resize handle (4), minimise (32) or maximise (64) button.
    ((flags & 1 && flags & 2)) || return 1
    ((!(functions & (1 | 2 | 8 | 16)))) || return 1
    ((!(decorations & (1 | 4 | 32 | 64)))) || return 1
    ! window_prop "$1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE
}

viewable_only() {
    local win
    while read -r win; do
        window_is_viewable "$win" && echo "$win"
    done
    return 0
}

window_is_viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

active_window() {
    local id
    id=$(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*' | head -n 1)
    [ -n "$id" ] && _pw_hex_to_dec "$id"
}

focus_window() {
    xdotool windowactivate "$1" 2>/dev/null || true
    wait_until 10 _pw_is_active "$1" || fail "window $1 did not get the focus"
}

_pw_is_active() { [ "$(active_window)" = "$1" ]; }

find_windows_by_class() {
    {
        xdotool search --classname "^$1\$" 2>/dev/null || true
        xdotool search --class "^$1\$" 2>/dev/null || true
    } | sort -u | grep .
}

find_windows_by_name() {
    xdotool search --name "$1" 2>/dev/null
}

descendants() {
    xwininfo -id "$1" -tree -int 2>/dev/null | awk '/^ +[0-9]+ / { print $1 }'
}

# ---------------------------------------------------------------- tray

tray_host_window() {
    [ -n "${PW_TRAYER_PID:-}" ] || return 1
    # trayer sets no _NET_WM_PID; its panel is the mapped window of class "trayer".
    find_windows_by_class trayer | viewable_only | head -n 1 | grep .
}

# Pinwell's icons in the tray, oldest first: X gives a client's windows rising
# ids, so the program's own icon, made at start, comes first, then a blinking
# icon for each fired reminder.
tray_icons() {
    local host ours win
    host=$(tray_host_window) || return 0
    ours=" $(windows_of_pid "$PINWELL_PID" | tr '\n' ' ') "
    for win in $(descendants "$host"); do
        if [[ $ours == *" $win "* ]] && window_is_viewable "$win"; then echo "$win"; fi
    done | sort -n
}
tray_icon_count_is() { [ "$(tray_icons | wc -l)" = "$1" ]; }

pinwell_tray_icon() {
    local host ours win
    host=$(tray_host_window) || return 1
    ours=" $(windows_of_pid "$PINWELL_PID" | tr '\n' ' ') "
    for win in $(descendants "$host"); do
        if [[ $ours == *" $win "* ]]; then
            echo "$win"
            return 0
        fi
    done
    return 1
}

wait_tray_icon() {
    wait_until "${1:-15}" _pw_tray_icon_viewable || fail "no pinwell icon in the tray"
    PINWELL_TRAY_ICON=$(pinwell_tray_icon)
}

_pw_tray_icon_viewable() {
    local icon
    icon=$(pinwell_tray_icon) && window_is_viewable "$icon"
}

tray_icon_click() {
    local button=$1 count=${2:-1} icon x y w h
    icon=$(pinwell_tray_icon) || fail "no pinwell icon in the tray to click"
    read -r x y w h <<<"$(window_geometry "$icon")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat "$count" "$button"
}

popup_menu_of() {
    local win
    # Qt marks a tray menu neither POPUP_MENU nor anything else useful; what sets
    # it apart is a visible override-redirect window right on the root.
    for win in $(windows_of_pid "$1" --visible); do
        if xwininfo -id "$win" | grep -q 'Override Redirect State: yes' &&
            xwininfo -id "$win" -children | grep -q 'Parent window id: .*(the root window)'; then
            echo "$win"
            return 0
        fi
    done
    return 1
}

open_tray_menu() {
    wait_until 5 not popup_menu_of "$PINWELL_PID" || fail "the last menu stays open"
    # A right click that comes while Qt still tears down the menu just chosen from
    # is lost (a person never clicks that fast); click again, as a person would.
    local attempt
    for attempt in 1 2 3; do
        tray_icon_click 3
        if wait_until 3 popup_menu_of "$PINWELL_PID"; then
            PINWELL_MENU=$(popup_menu_of "$PINWELL_PID")
            return 0
        fi
    done
    fail "the tray menu did not open"
}

menu_click_last_item() {
    local x y w h
    read -r x y w h <<<"$(window_geometry "$PINWELL_MENU")"
    # The menu's frame is a few pixels; 8 pixels up is inside any item's height.
    xdotool mousemove $((x + w / 2)) $((y + h - 8))
    xdotool click 1
}

menu_choose_from_top() {
    local i
    for ((i = 0; i < $1; i++)); do xdotool key Down; done
    xdotool key Return
}

menu_choose_from_bottom() {
    local i
    for ((i = 0; i < $1; i++)); do xdotool key Up; done
    xdotool key Return
}

# ---------------------------------------------------------------- the program

start_pinwell() {
    [ -x "$PINWELL_BIN" ] || fail "pinwell not built at '$PINWELL_BIN'"
    _pw_runs=$((${_pw_runs:-0} + 1))
    PINWELL_OUT="$PW_LOGS/pinwell.$_pw_runs.out"
    PINWELL_ERR="$PW_LOGS/pinwell.$_pw_runs.err"
    QT_LOGGING_RULES="${QT_LOGGING_RULES:-pinwell.*=true}" \
        "$PINWELL_BIN" >"$PINWELL_OUT" 2>"$PINWELL_ERR" &
    PINWELL_PID=$!
    _pw_track "$PINWELL_PID"
    PINWELL_RC=
}

wait_pinwell_exit() {
    wait_until "$1" _pw_not_alive "$PINWELL_PID" ||
        fail "pinwell (pid $PINWELL_PID) still runs after $1 s"
    PINWELL_RC=0
    _pw_reap "$PINWELL_PID" || PINWELL_RC=$?
    PINWELL_PID=
}

stop_pinwell() {
    local pid=$PINWELL_PID
    kill -TERM "$pid" 2>/dev/null || true
    if ! wait_until 5 _pw_not_alive "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait_pinwell_exit 5
}

press_hotkey() {
    xdotool key ctrl+shift+F12
}

pinwell_reactions() {
    local lines clients
    lines=$(grep -c 'hotkey pressed' "$PINWELL_ERR" || true)
    clients=$(client_windows "$PINWELL_PID" | wc -l)
    echo $((lines > clients ? lines : clients))
}

pinwell_reactions_above() { [ "$(pinwell_reactions)" -gt "$1" ]; }

press_hotkey_until_handled() {
    local deadline=$((SECONDS + $1)) before
    while [ "$SECONDS" -le "$deadline" ]; do
        before=$(pinwell_reactions)
        press_hotkey
        wait_until 1 pinwell_reactions_above "$before" && return 0
    done
    return 1
}

hotkey_grab_refused() {
    local rc=0
    "$(_pw_helper hotkey_grab_probe)" || rc=$?
    case $rc in
    0) return 1 ;;
    1) return 0 ;;
    *) fail "hotkey_grab_probe failed (exit $rc)" ;;
    esac
}

# ---------------------------------------------------------------- set-up

exec 7>&2
_pw_make_root
trap _pw_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
set -E
trap '_pw_on_error "$LINENO" "$BASH_COMMAND"' ERR
[ -n "$PINWELL_HELPERS" ] || fail "no helper folder given (argument 2 or PINWELL_HELPERS)"

# ---------------------------------------------------------------- notes

notes_file() { ls "$XDG_DATA_HOME"/pinwell/pinwell_*.PWF 2>/dev/null | head -n 1; }

# A whole note section as the program writes one: 200x100 at LEFT,TOP, the
# caption colour 12632256 on white, not on top, no reminder, TEXT (CR LF lines).
note_section() { # name left top text
    printf '[%s]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\nText_Color=0\r\n' "$1"
    printf 'Left=%s\r\nTop=%s\r\nWidth=200\r\nHeight=100\r\nBig_H=100\r\nBig_W=200\r\n' "$2" "$3"
    printf 'Transp_Value=0\r\nAlarm_Date=0\r\nAlarm_Time=0\r\nAlarm_Enabled=0\r\n'
    printf 'OnTop=0\r\nSound=\r\nText=%s\r\n' "$(printf '%s' "$4" | base64 -w0)"
}

note_key() {
    awk -v section="[$1]" -v key="$2" '
        { sub(/\r$/, "") }
        /^\[/ { inside = ($0 == section); next }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$(notes_file)"
}
key_is() { [ "$(note_key "$1" "$2")" = "$3" ]; }
has_section() { grep -q "^\[$1\]" "$(notes_file)"; }

note_window() {
    local wins
    wins=$(client_windows "$PINWELL_PID" | viewable_only)
    [ "$(echo "$wins" | grep -c .)" = 1 ] || return 1
    echo "$wins"
}
note_shows() { note_window >/dev/null; }
geometry_is() { [ "$(window_geometry "$1")" = "$2" ]; }
