#!/usr/bin/env bash
# In a Wayland session the hotkey goes through the desktop portal's
# GlobalShortcuts interface, which hears it whatever program has the focus: the
# shortcut "new-note" is asked for with the trigger CTRL+SHIFT+F12, its Activated
# signal makes one note with the clipboard's text, and the X grab is let go so
# the key is never handled twice. Where the portal declines or lacks the
# interface the X grab stays and one line says so; an X11 session never asks.
# The portal here is a stand-in on the private session bus (portal_standin).
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

start_desktop
start_focus_window
portal_owned() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.freedesktop.portal.Desktop | grep -q true
}
start_portal() {
    start_bg "portal-$1" "$(_pw_helper portal_standin)" "$1"
    PORTAL_PID=$BG_PID PORTAL_OUT="$PW_LOGS/portal-$1.out"
    assert_wait 10 "the portal on the session bus" portal_owned
}
stop_portal() {
    kill "$PORTAL_PID"
    assert_wait 10 "the portal gone" not portal_owned
}
activate() {
    gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/pinwell/TestPortal \
        --method org.pinwell.TestPortal.Activate "$1" >/dev/null
}
note_count() { client_windows "$PINWELL_PID" | viewable_only | grep -c . || true; }
notes_are() { [ "$(note_count)" = "$1" ]; }
grab_free() { not hotkey_grab_refused; }
portal_said_once() { [ "$(grep -c 'works only while an X11 window' "$PINWELL_ERR")" = 1 ]; }

step "an X11 session keeps the X grab and never asks the portal"
start_portal accept
start_pinwell
wait_tray_icon
assert hotkey_grab_refused
stays_true 1 not test -s "$PORTAL_OUT" || fail "the portal was asked: $(cat "$PORTAL_OUT")"
stop_pinwell

step "a Wayland session binds new-note at the portal and lets the X grab go"
export XDG_SESSION_TYPE=wayland
start_pinwell
wait_tray_icon
assert_wait 10 "the shortcut bound" grep -q '^bound new-note CTRL+SHIFT+F12 Новая записка$' "$PORTAL_OUT"
assert_wait 10 "the X grab let go" grab_free

step "Activated for new-note makes one note with the clipboard's text"
printf 'из портала' | xclip -selection clipboard
activate new-note
assert_wait 10 "a note" notes_are 1
stays_true 1 notes_are 1 || fail "one activation made $(note_count) notes"
section=$(grep -o '^\[PINWELL_NOTE_[0-9]*\]' "$(notes_file)" | tr -d '[]')
assert_wait 5 "the clipboard's text saved" test -n "$(note_key "$section" Text)"
assert_eq 'из портала' "$(note_key "$section" Text | base64 -d)" "the note's text"
activate some-other-shortcut
stays_true 1 notes_are 1 || fail "another shortcut's activation made a note"
stop_pinwell
stop_portal

for mode in refuse no-interface; do
    step "a portal that answers '$mode' leaves the X grab working, said in one line"
    start_portal "$mode"
    start_pinwell
    wait_tray_icon
    assert_wait 10 "the line about the portal" portal_said_once
    assert hotkey_grab_refused
    focus_window "$FOCUS_WINDOW"
    before=$(note_count)
    press_hotkey
    assert_wait 10 "a note from the X grab" notes_are $((before + 1))
    stop_pinwell
    stop_portal
done

pass
