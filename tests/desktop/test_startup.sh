#!/usr/bin/env bash
# Start-up and shutdown: one instance per login, nothing on screen but the tray
# icon, and the tray menu's "Выход" ends the program cleanly.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

start_desktop
start_pinwell
wait_tray_icon

step "the instance lock is in this login's runtime folder"
assert test -e "$XDG_RUNTIME_DIR/pinwell.lock"

step "right after start only the tray icon shows"
for win in $(pinwell_windows --visible); do
    [ "$win" = "$PINWELL_TRAY_ICON" ] ||
        fail "window $win of pinwell is visible: $(xprop -id "$win" WM_CLASS WM_NAME | tr '\n' ' ')"
done
if missing=$(pinwell_clients_missing_skip_taskbar); then
    fail "pinwell windows without _NET_WM_STATE_SKIP_TASKBAR: $missing"
fi

step "a second start exits 0 within a second and maps no window"
first=$PINWELL_PID
# Every window mapped on the root, or taken from it into the tray, shows up here.
start_bg xev stdbuf -oL xev -root -event substructure -event property
# A root property change marks a point in xev's log (xev names the atom, not the value).
mark_seen() {
    xprop -root -f "$1" 8s -set "$1" mark
    grep -q "($1)" "$PW_LOGS/xev.out"
}
assert_wait 10 "xev watching the root" mark_seen _PINWELL_TEST_BEFORE
started=$(date +%s%N)
rc=0
timeout 10 "$PINWELL_BIN" >"$PW_LOGS/second.out" 2>"$PW_LOGS/second.err" || rc=$?
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
assert_eq 0 "$rc" "exit code of the second start"
[ "$elapsed_ms" -lt 1000 ] || fail "the second start took ${elapsed_ms} ms"
assert_wait 10 "xev caught up" mark_seen _PINWELL_TEST_AFTER
if grep -E 'MapNotify|ReparentNotify' "$PW_LOGS/xev.out"; then
    fail "a window was mapped or docked during the second start"
fi
assert pinwell_alive "$first"
assert_eq "$PINWELL_TRAY_ICON" "$(pinwell_tray_icon)" "pinwell's tray icon"

step "\"Выход\", the menu's last item, clicked: the program ends with exit code 0"
open_tray_menu
menu_click_last_item
wait_pinwell_exit 10
assert_eq 0 "$PINWELL_RC" "exit code after Выход"

# The lock's folder must be found the same way by both copies. The toolkit makes a
# missing runtime folder as the first copy starts, so the second finds one there.
second_start_exits() { # the XDG_RUNTIME_DIR both copies get; the folders to hold a lock
    local runtime=$1 folder rc=0
    shift
    XDG_RUNTIME_DIR=$runtime start_pinwell
    wait_tray_icon
    for folder in "$@"; do
        assert test -e "$folder/pinwell.lock"
        assert_eq 700 "$(stat -c %a "$folder")" "mode of $folder"
        assert_eq "$(id -u)" "$(stat -c %u "$folder")" "owner of $folder"
    done
    XDG_RUNTIME_DIR=$runtime timeout 10 "$PINWELL_BIN" >>"$PW_LOGS/second-private.out" \
        2>>"$PW_LOGS/second-private.err" || rc=$?
    assert_eq 0 "$rc" "exit code of the second start"
    assert pinwell_alive "$PINWELL_PID"
    stop_pinwell
}

step "XDG_RUNTIME_DIR names a missing folder: it is made 0700, and a second start exits at once"
second_start_exits "$PW_ROOT/no-such-runtime" "$PW_ROOT/no-such-runtime"

step "no XDG_RUNTIME_DIR: the lock is in private folders of the user's own, and a second start exits at once"
second_start_exits "" "$TMPDIR/pinwell-$(id -u)" "$XDG_CACHE_HOME/pinwell"

pass
