#!/usr/bin/env bash
# Snoozing a fired reminder: a right click on its blinking icon takes the icon
# away and puts the pointer on the note, as a left click does, and opens a menu
# there; "Отложить на 10 минут" hides the note and stores the reminder armed ten
# minutes from the moment it was chosen. The same works while the reminder dialog
# is open for another note, with "Отложить на 1 час".
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

b64() { printf '%s' "$1" | base64 -w0; }

pointer() { xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'; }
shows() { find_windows_by_name "^$1\$" | viewable_only | grep -q .; }
user_file="$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"
section() { # name left top date enabled text
    printf '[%s]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\nText_Color=0\r\n' "$1"
    printf 'Left=%s\r\nTop=%s\r\nWidth=200\r\nHeight=100\r\nBig_H=100\r\nBig_W=200\r\n' "$2" "$3"
    printf 'Transp_Value=0\r\nAlarm_Date=%s\r\nAlarm_Time=12:00:00\r\nAlarm_Enabled=%s\r\n' "$4" "$5"
    printf 'OnTop=0\r\nSound=\r\nText=%s\r\n' "$(b64 "$6")"
}

hidden_one_of() { # names: prints the first whose note no longer shows
    local name
    for name in "$@"; do shows "$name due" || { echo "$name"; return 0; }; done
    return 1
}

# Right click on ICON, then the menu's item DOWNS from the top; the one of the
# fired notes that hides must hold its reminder MINUTES after the choice.
snooze() { # icon downs minutes
    local x y w h mx my before after stored name section showing=
    for name in first second; do shows "$name due" && showing+=" $name"; done
    read -r x y w h <<<"$(window_geometry "$1")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
    assert_wait 5 "the snooze menu" popup_menu_of "$PINWELL_PID"
    assert_wait 5 "the clicked icon gone" not window_is_viewable "$1"
    assert_eq "512 384" "$(pointer)" "pointer at the fired notes' middle"
    read -r mx my _ _ <<<"$(window_geometry "$(popup_menu_of "$PINWELL_PID")")"
    assert_eq "512 384" "$mx $my" "the menu's corner at the pointer"
    before=$(date +%s)
    menu_choose_from_top "$2"
    assert_wait 5 "the menu closed" not popup_menu_of "$PINWELL_PID"
    assert_wait 5 "a fired note hidden" hidden_one_of $showing
    name=$(hidden_one_of $showing)
    section=PINWELL_NOTE_$([ "$name" = first ] && echo 1 || echo 2)
    assert_wait 5 "armed in the file" key_is "$section" Alarm_Enabled 1
    after=$(date +%s)
    stored=$(date -d "$(note_key "$section" Alarm_Date) $(note_key "$section" Alarm_Time)" +%s)
    step "$section stored $((stored - before)) s after the choice began, $((stored - after)) s after it ended"
    [ "$stored" -ge $((before + $3 * 60)) ] && [ "$stored" -le $((after + $3 * 60)) ] ||
        fail "stored $(note_key "$section" Alarm_Date) $(note_key "$section" Alarm_Time), not $3 minutes after $(date -d "@$before" +%T)"
    snoozed=$section
}

mkdir -p "$(dirname "$user_file")"
{
    # Two reminders that fell due yesterday fire at start; the third note has none.
    section PINWELL_NOTE_1 10 10 "$(date -d yesterday +%F)" 1 'first due'
    section PINWELL_NOTE_2 10 300 "$(date -d yesterday +%F)" 1 'second due'
    section PINWELL_NOTE_3 700 600 0 0 'ask me'
} >"$user_file"

start_desktop
start_pinwell

step "the stored reminders fire: both notes centred, their icons beside the program's"
assert_wait 15 "the reminders' icons" tray_icon_count_is 3
assert_wait 5 "the notes show" shows 'first due'
assert_wait 5 "the notes show" shows 'second due'
assert_eq "412 334 200 100" "$(window_geometry "$(find_windows_by_name '^first due$')")" "centred"
key_is PINWELL_NOTE_1 Alarm_Enabled 0 || fail "the fired reminder is not disarmed in the file"
read -r _ icon_a icon_b <<<"$(tray_icons | tr '\n' ' ')"

step "right click on an icon, \"Отложить на 10 минут\": that note hides, armed ten minutes ahead"
snooze "$icon_a" 1 10
first_snoozed=$snoozed
assert tray_icon_count_is 2

step "with the reminder dialog open for a third note, the other icon still offers \"Отложить на 1 час\""
focus_window "$(find_windows_by_name '^ask me$' | head -n 1)"
xdotool key ctrl+r
assert_wait 10 "the reminder dialog" find_windows_by_name 'Напоминание о записке'
dialog=$(find_windows_by_name 'Напоминание о записке' | head -n 1)
snooze "$icon_b" 2 60
[ "$snoozed" != "$first_snoozed" ] || fail "the same note snoozed twice"
assert tray_icon_count_is 1
assert window_is_viewable "$dialog"
focus_window "$dialog"
xdotool key alt+F4 # closing the dialog counts as "Отмена"
assert_wait 5 "the dialog closed" not window_is_viewable "$dialog"
key_is PINWELL_NOTE_3 Alarm_Enabled 0 || fail "the dialog's note armed"
assert pinwell_alive
pass
