#!/usr/bin/env bash
# A desktop portal that the session bus starts only when it is first called, as
# many desktops ship it: in a Wayland session Pinwell's request starts it, the
# shortcut "new-note" is bound, and its activation makes a note.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

export PW_DBUS_SERVICES="$PW_ROOT/dbus-services"
mkdir -p "$PW_DBUS_SERVICES"
portal_out="$PW_LOGS/portal.out"
cat >"$PW_DBUS_SERVICES/org.freedesktop.portal.Desktop.service" <<EOF2
[D-BUS Service]
Name=org.freedesktop.portal.Desktop
Exec=/bin/sh -c 'exec "$(_pw_helper portal_standin)" accept >"$portal_out" 2>&1'
EOF2
start_desktop
portal_owned() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.freedesktop.portal.Desktop | grep -q true
}
assert not portal_owned

export XDG_SESSION_TYPE=wayland
start_pinwell
wait_tray_icon
assert_wait 10 "the portal started and the shortcut bound" \
    grep -q '^bound new-note CTRL+SHIFT+F12' "$portal_out"
printf 'по запросу' | xclip -selection clipboard
gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/pinwell/TestPortal \
    --method org.pinwell.TestPortal.Activate new-note >/dev/null
one_note() { [ "$(client_windows "$PINWELL_PID" | viewable_only | grep -c .)" = 1 ]; }
assert_wait 10 "a note from the activation" one_note
grep -q 'works only while an X11 window' "$PINWELL_ERR" && fail "the portal was said to be missing"
stop_pinwell
# The stand-in runs on after the program; the bus goes with the harness.
pass
