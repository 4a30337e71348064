#!/usr/bin/env bash
# Snoozing a fired reminder: a right click on its blinking icon takes the icon
# away and puts the pointer on the note, as a left click does, and opens a menu
# there; "Отложить на 10 минут" hides the note and stores the reminder armed ten
# minutes from the moment it was chosen.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

b64() { printf '%s' "$1" | base64 -w0; }

# Pinwell's icons in the tray, oldest first: the program's own comes first.
tray_icons() {
    local host ours win
    host=$(tray_host_window) || return 0
    ours=" $(windows_of_pid "$PINWELL_PID" | tr '\n' ' ') "
    for win in $(descendants "$host"); do
        if [[ $ours == *" $win "* ]] && window_is_viewable "$win"; then echo "$win"; fi
    done | sort -n
}
tray_icon_count_is() { [ "$(tray_icons | wc -l)" = "$1" ]; }
pointer() { xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'; }
note() { find_windows_by_name '^snooze me$' | head -n 1; }
note_shows() { note | viewable_only | grep -q .; }

mkdir -p "$XDG_DATA_HOME/pinwell"
# Stored with a reminder that fell due yesterday: it fires at start.
printf '[PINWELL_NOTE_1]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\nText_Color=0\r\nLeft=10\r\nTop=10\r\nWidth=200\r\nHeight=100\r\nBig_H=100\r\nBig_W=200\r\nTransp_Value=0\r\nAlarm_Date=%s\r\nAlarm_Time=12:00:00\r\nAlarm_Enabled=1\r\nOnTop=0\r\nSound=\r\nText=%s\r\n' \
    "$(date -d yesterday +%F)" "$(b64 'snooze me')" >"$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"

start_desktop
start_pinwell

step "the stored reminder fires: the note centred, its icon beside the program's"
assert_wait 15 "the reminder's icon" tray_icon_count_is 2
assert_wait 5 "the note shows" note_shows
assert_eq "412 334 200 100" "$(window_geometry "$(note)")" "the note centred"
key_is PINWELL_NOTE_1 Alarm_Enabled 0 || fail "the fired reminder is not disarmed in the file"

step "a right click on the reminder's icon: icon gone, pointer on the note, a menu there"
icon=$(tray_icons | tail -n 1)
read -r x y w h <<<"$(window_geometry "$icon")"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
assert_wait 5 "the snooze menu" popup_menu_of "$PINWELL_PID"
assert_wait 5 "the reminder's icon gone" tray_icon_count_is 1
assert_eq "512 384" "$(pointer)" "pointer at the note's middle"
read -r mx my _ _ <<<"$(window_geometry "$(popup_menu_of "$PINWELL_PID")")"
assert_eq "512 384" "$mx $my" "the menu's corner at the pointer"
assert note_shows

step "\"Отложить на 10 минут\": the note hides, its reminder armed ten minutes ahead"
before=$(date +%s)
menu_choose_from_top 1
assert_wait 5 "the note hidden" not note_shows
assert_wait 5 "armed in the file" key_is PINWELL_NOTE_1 Alarm_Enabled 1
after=$(date +%s)
stored=$(date -d "$(note_key PINWELL_NOTE_1 Alarm_Date) $(note_key PINWELL_NOTE_1 Alarm_Time)" +%s)
step "stored $((stored - before)) s after the choice began, $((stored - after)) s after it ended"
[ "$stored" -ge $((before + 600)) ] && [ "$stored" -le $((after + 600)) ] ||
    fail "stored $(note_key PINWELL_NOTE_1 Alarm_Date) $(note_key PINWELL_NOTE_1 Alarm_Time), not 10 minutes after $(date -d "@$before" +%T)"
assert not popup_menu_of "$PINWELL_PID"
assert tray_icon_count_is 1
assert pinwell_alive
pass
