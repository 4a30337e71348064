#!/usr/bin/env bash
# With no tray host on the desktop pinwell still starts, shows no stray icon
# window, and the hotkey still reaches it.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

start_desktop --no-tray
assert not selection_owned _NET_SYSTEM_TRAY_S0
start_focus_window
start_pinwell

step "pinwell starts and the hotkey reaches it"
# No icon docks, so nothing outside shows that start-up is done: press until
# the first press is handled.
press_hotkey_until_handled 15 || fail "the hotkey never reached pinwell"
assert pinwell_alive

step "one line on standard error says what still makes notes"
assert_eq 1 "$(grep -c 'no system tray' "$PINWELL_ERR")" "lines about the missing tray"
grep -q 'pinwell --new-note' "$PINWELL_ERR" || fail "the line does not name --new-note"

step "no pinwell window floats outside the window manager's care"
clients=" $(client_windows | tr '\n' ' ') "
for win in $(pinwell_windows --visible); do
    [[ $clients == *" $win "* ]] ||
        fail "unmanaged pinwell window $win is visible: $(xprop -id "$win" WM_NAME | tr '\n' ' ')"
done

step "each further press is handled once"
focus_window "$FOCUS_WINDOW"
before=$(pinwell_reactions)
press_hotkey
assert_wait 5 "the hotkey to reach pinwell again" pinwell_reactions_above "$before"
assert_eq $((before + 1)) "$(pinwell_reactions)" "reactions after one press"
assert pinwell_alive
if missing=$(pinwell_clients_missing_skip_taskbar); then
    fail "pinwell windows without _NET_WM_STATE_SKIP_TASKBAR: $missing"
fi

pass
