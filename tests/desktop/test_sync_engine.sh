#!/usr/bin/env bash
# Notes on two machines through a real sync engine: two Syncthing daemons on the
# loopback address only (no discovery, relays, NAT, crash or usage reports), each
# carrying the notes folder of its own home, and two Pinwells on two X displays with
# their own home and XDG folders and the same login name. (a) A key typed into a note
# on A shows in B's window. (b) Both edit different notes at once: both changes show
# on both. (c) The same note edited on both while the folder is paused: after resuming
# both texts show on both, and no conflict copy stays beside the notes file. (d) A
# note deleted on A goes away on B. (e) A new note made on both at once (both take
# PINWELL_NOTE_256): both notes show on both. The backups of the two machines never
# collide. Skips (77) where Syncthing cannot start.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

skip() {
    echo "SKIP: $PW_TEST_NAME: $*"
    _pw_passed=1
    exit 77
}

command -v syncthing >/dev/null || skip "syncthing is not installed"
command -v curl >/dev/null || skip "curl is not installed"

# ---------------------------------------------------------------- two machines

declare -A DISPLAY_OF DBUS_OF PID_OF GUI_OF KEY_OF DEVICE_OF LISTEN_OF

# Makes the machine's folders; `on M` then makes M's the environment of what follows.
make_machine() {
    local m=$1 dir="$PW_ROOT/$1"
    mkdir -p "$dir/home" "$dir/data/pinwell" "$dir/config" "$dir/cache" "$dir/st"
    mkdir -m 0700 -p "$dir/runtime"
    chmod 0700 "$dir/data/pinwell"
    touch "$dir/data/pinwell/.stfolder"
    # Both machines run on this one host: each gets a machine name of its own.
    mkdir -p "$dir/config/pinwell"
    echo "machine-name=$m" >"$dir/config/pinwell/pinwell.conf"
}

on() {
    local dir="$PW_ROOT/$1"
    export HOME="$dir/home" XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config"
    export XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime"
    export DISPLAY="${DISPLAY_OF[$1]:-}" DBUS_SESSION_BUS_ADDRESS="${DBUS_OF[$1]:-}"
}

notes_of() { echo "$PW_ROOT/$1/data/pinwell"; }

free_port() {
    /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The daemon's own key and device id, and a configuration that keeps it on 127.0.0.1.
configure_syncthing() {
    local m=$1 home="$PW_ROOT/$1/st" out
    out=$(STNODEFAULTFOLDER=1 syncthing generate --home="$home" 2>&1) ||
        skip "syncthing cannot make its keys: $out"
    DEVICE_OF[$m]=$(syncthing --home="$home" --device-id 2>/dev/null) ||
        skip "syncthing gives no device id"
    GUI_OF[$m]=$(free_port)
    LISTEN_OF[$m]=$(free_port)
    KEY_OF[$m]="pinwell-test-$m-$RANDOM$RANDOM"
}

write_config() {
    local m=$1 peer=$2
    /usr/bin/python3 - "$PW_ROOT/$m/st/config.xml" "${DEVICE_OF[$m]}" "${DEVICE_OF[$peer]}" \
        "${LISTEN_OF[$m]}" "${LISTEN_OF[$peer]}" "${GUI_OF[$m]}" "${KEY_OF[$m]}" \
        "$(notes_of "$m")" <<'EOF'
import copy, sys, xml.etree.ElementTree as ET
path, me, peer, listen, peer_listen, gui, key, folder = sys.argv[1:]
tree = ET.parse(path)
root = tree.getroot()
for old in root.findall("folder"):
    root.remove(old)
assert root.find("defaults/folder/maxConflicts") is not None
options = root.find("options")
def option(name, value):
    for old in options.findall(name):
        options.remove(old)
    ET.SubElement(options, name).text = value
option("listenAddress", "tcp://127.0.0.1:" + listen)
for name in ("globalAnnounceEnabled", "localAnnounceEnabled", "relaysEnabled", "natEnabled",
             "crashReportingEnabled", "startBrowser"):
    option(name, "false")
option("urAccepted", "-1")
option("autoUpgradeIntervalH", "0")
gui_element = root.find("gui")
gui_element.find("address").text = "127.0.0.1:" + gui
gui_element.find("apikey").text = key
device = ET.SubElement(root, "device", id=peer, name="peer", compression="metadata",
                       introducer="false", skipIntroductionRemovals="false", introducedBy="")
ET.SubElement(device, "address").text = "tcp://127.0.0.1:" + peer_listen
# From the daemon's own template, so that every folder option keeps its default
# (conflict copies among them).
shared = copy.deepcopy(root.find("defaults/folder"))
shared.attrib.update(id="pinwell", label="pinwell", path=folder, fsWatcherEnabled="true",
                     fsWatcherDelayS="1")
for old in shared.findall("device"):
    shared.remove(old)
for member in (me, peer):
    ET.SubElement(shared, "device", id=member, introducedBy="")
root.insert(0, shared)
tree.write(path)
EOF
}

start_syncthing() {
    local m=$1
    on "$m"
    start_bg "syncthing.$m" env STNOUPGRADE=1 STNORESTART=1 syncthing serve \
        --home="$PW_ROOT/$m/st" --no-browser --no-restart --no-upgrade
}

rest() { # MACHINE METHOD PATH [BODY]
    local m=$1 method=$2 path=$3
    curl -sf -X "$method" -H "X-API-Key: ${KEY_OF[$m]}" ${4:+-d "$4"} \
        "http://127.0.0.1:${GUI_OF[$m]}$path"
}

answers() { rest "$1" GET /rest/system/ping | grep -q pong; }
connected() {
    rest "$1" GET /rest/system/connections | /usr/bin/python3 -c '
import json, sys
print(any(c.get("connected") for c in json.load(sys.stdin)["connections"].values()))' | grep -q True
}
pause_folder() { rest "$1" PATCH /rest/config/folders/pinwell '{"paused": '"$2"'}' >/dev/null; }
folder_state_is() { # MACHINE STATE: a paused folder's state is empty
    rest "$1" GET "/rest/db/status?folder=pinwell" | grep -q "\"state\": *\"$2\""
}

start_desktop_of() {
    local m=$1
    on "$m"
    start_xvfb
    start_dbus
    start_openbox
    start_trayer
    DISPLAY_OF[$m]=$DISPLAY
    DBUS_OF[$m]=$DBUS_SESSION_BUS_ADDRESS
}

start_pinwell_on() {
    local m=$1
    on "$m"
    QT_LOGGING_RULES="pinwell.*=true" "$PINWELL_BIN" >"$PW_LOGS/pinwell.$m.out" \
        2>"$PW_LOGS/pinwell.$m.err" &
    PID_OF[$m]=$!
    _pw_track "${PID_OF[$m]}"
}

pinwell_on() { # MACHINE ARGS...: a command to the Pinwell that runs there
    local m=$1
    shift
    on "$m"
    "$PINWELL_BIN" "$@" >/dev/null 2>&1
}

# ---------------------------------------------------------------- the notes

# Qt adds the application's display name to a window's title after a dash.
caption_of() { window_prop "$1" _NET_WM_NAME | sed 's/^"//; s/"$//; s/ — Pinwell$//'; }

captions_on() {
    local w
    on "$1"
    for w in $(client_windows "${PID_OF[$1]}" | viewable_only); do caption_of "$w"; done
}

shows() {
    local all
    all=$(captions_on "$1")
    grep -qxF -- "$2" <<<"$all"
}
shows_not() { ! shows "$@"; }

window_with() { # MACHINE CAPTION
    local w
    on "$1"
    for w in $(client_windows "${PID_OF[$1]}" | viewable_only); do
        [ "$(caption_of "$w")" != "$2" ] || { echo "$w"; return 0; }
    done
    return 1
}

# Puts the text cursor at the end of the note's text in edit mode and types there.
type_into() { # MACHINE CAPTION TEXT
    local w
    if ! w=$(window_with "$1" "$2"); then
        [ "${SYNC_KEEP_GOING:-0}" = 1 ] || fail "no note '$2' on $1: $(captions_on "$1" | tr '\n' '|')"
        missed+=("note '$2' to type into on $1")
        return 0
    fi
    on "$1" # here, not in the command substitution's shell
    focus_window "$w"
    xdotool key ctrl+e
    xdotool key ctrl+End
    xdotool type --delay 20 "$3"
    xdotool key ctrl+e
}

# Syncthing's own temporary files (".syncthing.*.tmp") are not conflict copies.
conflict_copies() { find "$@" -name '*sync-conflict*' ! -name '.syncthing.*'; }
no_conflict_copy_beside() { [ -z "$(conflict_copies "$(notes_of "$1")" -maxdepth 1)" ]; }
# A conflict copy of a daily backup would end in the copy's date.
no_backup_conflicts() {
    [ -z "$(conflict_copies "$(notes_of A)/backups" "$(notes_of B)/backups" \
        -name '*-[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9].sync-conflict-*')" ]
}

section() { # NUMBER TEXT
    printf '[PINWELL_NOTE_%s]\r\nCaption_Color=14124650\r\nSticker_Color=15384496\r\n' "$1"
    printf 'Text_Color=5832704\r\nLeft=%s\r\nTop=100\r\nWidth=250\r\nHeight=140\r\n' $((40 + 300 * $1))
    printf 'Big_H=140\r\nBig_W=250\r\nTransp_Value=0\r\nAlarm_Date=30.12.1899\r\n'
    printf 'Alarm_Time=0:00:00\r\nAlarm_Enabled=0\r\nOnTop=0\r\nSound=\r\nText=%s\r\n' \
        "$(printf '%s' "$2" | base64 -w0)"
}

# A case's outcome. With SYNC_KEEP_GOING=1 a failed case is told and the next one runs
# (to see which cases an older build fails); the test still fails at the end.
missed=()
expect() { # SECS WHAT CMD...
    local secs=$1 what=$2
    shift 2
    wait_until "$secs" "$@" && return 0
    [ "${SYNC_KEEP_GOING:-0}" = 1 ] || fail "timed out after ${secs}s: $what"
    echo "MISSED: $what"
    missed+=("$what")
}

# ---------------------------------------------------------------- start

started=$SECONDS
make_machine A
make_machine B
configure_syncthing A
configure_syncthing B
write_config A B
write_config B A
# One notes file to begin with, on A; Syncthing brings it to B.
NOTES=pinwell_$(id -un | tr 'A-Z' 'a-z').PWF
{
    section 1 "first note"
    section 2 "second note"
} >"$(notes_of A)/$NOTES"
chmod 0600 "$(notes_of A)/$NOTES"

start_syncthing A
start_syncthing B
wait_until 30 answers A && wait_until 30 answers B ||
    skip "syncthing does not start here: $(tail -n 3 "$PW_LOGS/syncthing.A.err" "$PW_LOGS/syncthing.A.out")"
assert_wait 30 "the two daemons to connect" connected A
assert_wait 30 "the notes file on B" test -s "$(notes_of B)/$NOTES"

start_desktop_of A
start_desktop_of B
start_pinwell_on A
start_pinwell_on B
assert_wait 20 "both notes on A" shows A "first note"
assert_wait 20 "both notes on B" shows B "second note"
step "ready after $((SECONDS - started)) s"

step "(a) a key typed into a note on A shows in B's window"
type_into A "first note" " typed on A"
expect 10 "A's typing in B's window" shows B "first note typed on A"

step "(b) both edit different notes at once"
type_into A "first note typed on A" ", again"
type_into B "second note" " and B"
expect 20 "B's change on A" shows A "second note and B"
expect 20 "A's change on B" shows B "first note typed on A, again"
expect 1 "A's change on A" shows A "first note typed on A, again"
expect 1 "B's change on B" shows B "second note and B"

step "(c) the same note edited on both while the folder is paused"
pause_folder A true
pause_folder B true
expect 10 "the folder paused on A" folder_state_is A ""
expect 10 "the folder paused on B" folder_state_is B ""
type_into A "second note and B" " (A)"
type_into B "second note and B" " (B)"
pause_folder A false
pause_folder B false
for m in A B; do
    expect 30 "A's version on $m" shows "$m" "second note and B (A)"
    expect 30 "B's version on $m" shows "$m" "second note and B (B)"
    expect 10 "no conflict copy beside the notes file on $m" no_conflict_copy_beside "$m"
done

step "(d) a note deleted on A goes away on B"
find_box() { find_windows_by_name '^Pinwell - first note' | viewable_only | head -n 1 | grep .; }
delete_on_a() { # Ctrl+D, and Yes: the left one of the two buttons at the box's lower right
    local w x y wd h
    w=$(window_with A "$1") || return 1
    on A
    focus_window "$w"
    xdotool key ctrl+d
    wait_until 10 find_box || return 1
    read -r x y wd h <<<"$(window_geometry "$(find_box)")"
    xdotool mousemove $((x + wd - 137)) $((y + h - 24)) click 1
}
expect 1 "the note deleted on A" delete_on_a "first note typed on A, again"
expect 5 "the note gone on A" shows_not A "first note typed on A, again"
expect 20 "the note gone on B" shows_not B "first note typed on A, again"

step "(e) a new note made on both at once"
pinwell_on A --new-note "made on A" &
on_a=$!
pinwell_on B --new-note "made on B" &
wait "$on_a" $!
for m in A B; do
    expect 20 "A's new note on $m" shows "$m" "made on A"
    expect 20 "B's new note on $m" shows "$m" "made on B"
done

step "the backups of the two machines never collided"
expect 1 "no conflict copies of backups" no_backup_conflicts
ls "$(notes_of A)/backups" | grep -q -- "-A-[0-9-]*\.PWF$" || fail "no backup named after A"
ls "$(notes_of A)/backups" | grep -q -- "-B-[0-9-]*\.PWF$" || fail "B's backup not on A"
step "done after $((SECONDS - started)) s"
[ ${#missed[@]} = 0 ] || fail "missed: ${missed[*]}"
pass
