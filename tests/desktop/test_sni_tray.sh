#!/usr/bin/env bash
# On a StatusNotifierItem tray (KDE Plasma, GNOME's AppIndicator extension, most
# panels today) the icon shows, one click on it makes one note, since such hosts
# never report a double click, and its menu works. The host here is a real one:
# status-notifier-watcher with gtk-sni-tray-standalone, and no XEmbed tray.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

start_xvfb
start_dbus
start_openbox
assert not selection_owned _NET_SYSTEM_TRAY_S0
sni_watcher_property() {
    gdbus call --session --dest org.kde.StatusNotifierWatcher \
        --object-path /StatusNotifierWatcher --method org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierWatcher "$1" 2>/dev/null
}
host_registered() { sni_watcher_property IsStatusNotifierHostRegistered | grep -q true; }
item_registered() { sni_watcher_property RegisteredStatusNotifierItems | grep -q ':'; }
start_bg watcher status-notifier-watcher
start_bg sni-tray gtk-sni-tray-standalone --bottom --beginning --size 32
assert_wait 15 "a StatusNotifierItem host on the session bus" host_registered

start_pinwell
assert_wait 15 "pinwell's item registered with the watcher" item_registered
# The bar runs along the bottom edge; the first icon sits at its beginning.
icon_x=16 icon_y=752
icon_drawn() {
    [ "$(import -window root -crop "1x1+$icon_x+$icon_y" txt:- | grep -c '#000000')" = 0 ]
}
assert_wait 10 "the icon drawn in the bar" icon_drawn
note_count() { client_windows "$PINWELL_PID" | viewable_only | grep -c . || true; }
notes_are() { [ "$(note_count)" = "$1" ]; }

step "one click on the icon makes one note"
xdotool mousemove "$icon_x" "$icon_y" click 1
assert_wait 10 "a note" notes_are 1
stays_true 2 notes_are 1 || fail "one click made $(note_count) notes"
grep -q 'no system tray' "$PINWELL_ERR" && fail "the tray was said to be missing"

step "the icon's menu: its first item makes a note"
top_windows_shown() { xwininfo -root -children | awk '/^ +0x/ {print $1}' | viewable_only | grep -c .; }
before=$(top_windows_shown)
xdotool mousemove "$icon_x" "$icon_y" click 3
menu_shows() { [ "$(top_windows_shown)" -gt "$before" ]; }
assert_wait 10 "the icon's menu" menu_shows
xdotool key Down Return
assert_wait 10 "a second note" notes_are 2

pass
