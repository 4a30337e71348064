#!/usr/bin/env bash
# In a Wayland session Pinwell still runs on X (XWayland there): its tray icon,
# hotkey and note windows are X11 ones even when Qt could speak Wayland. With no
# X server to reach it says so and exits 1.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"
# The program chooses its platform itself here, as it does for a user.
unset QT_QPA_PLATFORM

start_desktop
# A real Wayland compositor beside the X server, as in a GNOME or KDE session.
start_bg weston weston --backend=headless-backend.so --socket=pinwell-wayland --idle-time=0
assert_wait 10 "the Wayland compositor's socket" test -S "$XDG_RUNTIME_DIR/pinwell-wayland"

step "in a Wayland session the tray icon and a new note are X11 windows"
export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=pinwell-wayland
start_pinwell
wait_tray_icon 15
echo "from the clipboard" | xclip -selection clipboard
press_hotkey
assert_wait 10 "a note window on X" note_shows
stop_pinwell
assert_eq 0 "$PINWELL_RC" "exit code after SIGTERM"

step "with no X server to reach, one line on standard error and exit 1"
for wayland in pinwell-wayland ""; do
    rc=0
    env -u DISPLAY WAYLAND_DISPLAY="$wayland" timeout 10 "$PINWELL_BIN" \
        >"$PW_LOGS/nox.out" 2>"$PW_LOGS/nox.err" || rc=$?
    assert_eq 1 "$rc" "exit code with WAYLAND_DISPLAY='$wayland' and no DISPLAY"
    grep -q 'no X server' "$PW_LOGS/nox.err" || fail "no message: $(cat "$PW_LOGS/nox.err")"
done

pass
