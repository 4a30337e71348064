#!/usr/bin/env bash
# The global hotkey: Ctrl+Shift+F12 reaches pinwell while another program has
# the focus, also with NumLock or CapsLock on; pinwell holds the key while it
# runs and leaves it free for others once it has gone.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

start_desktop
start_pinwell
# The icon docks only once start-up, hotkey grab included, is done.
wait_tray_icon
start_focus_window

# Each round switches one more lock key on: none, NumLock, NumLock + CapsLock.
for lock in none Num_Lock Caps_Lock; do
    step "Ctrl+Shift+F12 from another program's window, lock key switched on now: $lock"
    [ "$lock" = none ] || xdotool key "$lock"
    focus_window "$FOCUS_WINDOW"
    before=$(pinwell_reactions)
    press_hotkey
    assert_wait 5 "the hotkey to reach pinwell (after $lock)" pinwell_reactions_above "$before"
    if missing=$(pinwell_clients_missing_skip_taskbar); then
        fail "pinwell windows without _NET_WM_STATE_SKIP_TASKBAR: $missing"
    fi
done
xset q | grep -q 'Caps Lock: *on.*Num Lock: *on' || fail "lock keys not on: $(xset q | grep Lock)"
xdotool key Num_Lock Caps_Lock

step "while pinwell runs no other program can grab Ctrl+Shift+F12"
assert hotkey_grab_refused

step "once pinwell has ended the key is free"
stop_pinwell
assert_wait 5 "the key to be free" not hotkey_grab_refused

pass
