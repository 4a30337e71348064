#!/usr/bin/env bash
# Reminders on the real desktop: two notes stored with reminders already past
# fire about half a second after start, centred and opaque, each with a
# blinking icon of its own in the tray; a click on an icon takes only that icon
# away and puts the pointer on its note's middle. A reminder set through the dialog (Ctrl+R)
# hides its note, fires at its second with the note's own sound, and a click
# on the icon stops that sound long before its end. A fired note's icon takes a
# click also while the reminder dialog is open for another note.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

user=$(id -un | tr '[:upper:]' '[:lower:]')
notes="$XDG_DATA_HOME/pinwell/pinwell_$user.PWF"
long_sound="$PW_ROOT/long.wav"
recording="$PW_ROOT/recording.wav"

b64() { printf '%s' "$1" | base64 -w0; }

# A note's section as the program writes it (dates in the C locale's form).
section() { # name left top width height transparency date time enabled sound text
    printf '[%s]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\nText_Color=0\r\n' "$1"
    printf 'Left=%s\r\nTop=%s\r\nWidth=%s\r\nHeight=%s\r\nBig_H=100\r\nBig_W=200\r\n' "$2" "$3" "$4" "$5"
    printf 'Transp_Value=%s\r\n' "$6"
    shift
    printf 'Alarm_Date=%s\r\nAlarm_Time=%s\r\nAlarm_Enabled=%s\r\n' "$6" "$7" "$8"
    printf 'OnTop=1\r\nSound=%s\r\nText=%s\r\n' "$9" "$(b64 "${10}")"
}

key_of() { # section key
    tr -d '\r' <"$notes" | awk -v s="[$1]" -v k="$2=" '
        /^\[/ { inside = ($0 == s) } inside && index($0, k) == 1 { print substr($0, length(k) + 1) }'
}

note_window() { find_windows_by_name "^$1\$" | head -n 1; }


click_window() {
    local x y w h
    read -r x y w h <<<"$(window_geometry "$1")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}

pointer() {
    xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'
}

# A blinking icon shows more than one picture within a second (ImageMagick's
# import reads the window's pixels).
blinks() {
    local i
    for i in 1 2 3 4 5 6; do
        import -window "$1" rgb:- 2>/dev/null | md5sum
        sleep 0.15
    done | sort -u | wc -l | grep -qv '^1$'
}

now_ms() { date +%s%3N; }

# Ctrl+R on NOTE, and the time SECONDS ahead typed into the dialog (not yet
# confirmed); sets moment. The date picker has the focus; Tab walks its day,
# month and year, then on to the time picker, whose sections take two digits each.
dialog_with_moment_ahead() { # note seconds
    focus_window "$1"
    xdotool key ctrl+r
    assert_wait 10 "the reminder dialog" find_windows_by_name 'Напоминание о записке'
    moment=$(date -d "+$2 seconds" +%s)
    xdotool key Tab Tab Tab
    xdotool type --delay 40 "$(date -d "@$moment" +%H%M%S)"
}

sox -n -r 22050 -c 1 -b 16 "$long_sound" synth 10 sine 440 vol 0.5
mkdir -p "$(dirname "$notes")"
{
    # Both past due: yesterday, at a time of day still to come today.
    section PINWELL_NOTE_1 10 400 200 100 0 "$(date -d yesterday +%F)" "$(date -d '+1 hour' +%T)" 1 "" "first due"
    section PINWELL_NOTE_2 10 600 201 101 70 "$(date -d yesterday +%F)" "$(date -d '+1 hour' +%T)" 1 "" "second due"
    section PINWELL_NOTE_3 700 500 200 100 0 0 0 0 "$long_sound" "set me"
} >"$notes"

start_desktop --picom --pulse
start_pinwell

step "two stored reminders fire at start: two icons besides the program's own"
assert_wait 15 "the program's tray icon" tray_icon_count_is 1
started=$(now_ms)
assert_wait 10 "two reminder icons" tray_icon_count_is 3
fired_after=$(($(now_ms) - started))
step "reminder icons came ${fired_after} ms after the program's own icon"
[ "$fired_after" -lt 3000 ] || fail "the stored reminders took ${fired_after} ms"
first=$(note_window "first due")
second=$(note_window "second due")
assert_eq "412 334 200 100" "$(window_geometry "$first")" "first note centred"
assert_eq "411 333 201 101" "$(window_geometry "$second")" "second note centred"
assert_eq 0 "$(key_of PINWELL_NOTE_1 Alarm_Enabled)" "first note disarmed in the file"
assert_eq 0 "$(key_of PINWELL_NOTE_2 Alarm_Enabled)" "second note disarmed in the file"
# Stored at 70 %, shown opaque: the change made from the timer reached the server.
assert_eq 4294967295 "$(window_prop "$second" _NET_WM_WINDOW_OPACITY)" "second note's opacity"
assert_eq 0 "$(key_of PINWELL_NOTE_2 Transp_Value)" "second note opaque in the file"

step "the icons never reach a taskbar, and they blink"
assert not pinwell_clients_missing_skip_taskbar
clients=" $(client_windows | tr '\n' ' ') "
for icon in $(tray_icons); do
    [[ $clients != *" $icon "* ]] || fail "tray icon $icon is a managed window"
done
read -r main_icon icon_a icon_b <<<"$(tray_icons | tr '\n' ' ')"
assert blinks "$icon_a"
assert blinks "$icon_b"
assert not blinks "$main_icon"

step "a click on an icon takes only that icon and points at its own note"
middles=$(printf '512 384\n511 383\n')
click_window "$icon_a"
assert_wait 5 "one reminder icon left" tray_icon_count_is 2
at_a=$(pointer)
grep -qx "$at_a" <<<"$middles" || fail "pointer at $at_a, at no note's middle"
assert_eq "$main_icon $icon_b" "$(tray_icons | tr '\n' ' ' | sed 's/ $//')" "icons left"
click_window "$icon_b"
assert_wait 5 "no reminder icon left" tray_icon_count_is 1
at_b=$(pointer)
grep -qx "$at_b" <<<"$middles" || fail "pointer at $at_b, at no note's middle"
[ "$at_a" != "$at_b" ] || fail "both clicks pointed at the same note's middle"
assert window_is_viewable "$first"
assert window_is_viewable "$second"

step "Ctrl+R on a note, a time a few seconds ahead, Enter: the note hides"
third=$(note_window "set me")
dialog_with_moment_ahead "$third" 4
start_bg parecord parecord --device="$PW_PULSE_SINK.monitor" --channels=1 --rate=22050 \
    --format=s16le "$recording"
recorder=$BG_PID
pressed=$(now_ms)
xdotool key Return
step "Ok pressed $((moment * 1000 - pressed)) ms before the moment"
assert_wait 5 "the note hides" not window_is_viewable "$third"
assert_eq 1 "$(key_of PINWELL_NOTE_3 Alarm_Enabled)" "armed in the file"
assert_eq "$(date -d "@$moment" +%T)" "$(key_of PINWELL_NOTE_3 Alarm_Time)" "time in the file"
assert not window_is_viewable "$third"

step "it fires at its second, centred, with a blinking icon"
assert_wait 10 "the note fired" window_is_viewable "$third"
fired=$(now_ms)
late=$((fired - moment * 1000))
step "fired ${late} ms after its moment"
[ "$late" -ge 0 ] && [ "$late" -lt 1500 ] || fail "fired ${late} ms after its moment"
assert_eq "412 334 200 100" "$(window_geometry "$(note_window "set me")")" "third note centred"
assert_wait 5 "its icon" tray_icon_count_is 2
icon_c=$(tray_icons | tail -n 1)
assert blinks "$icon_c"

step "a click on its icon stops the sound and points at the note"
# Let the sound reach the null sink's monitor, which plays about a second behind.
while [ "$(now_ms)" -lt $((fired + 2000)) ]; do sleep 0.05; done
click_window "$icon_c"
assert_wait 5 "its icon gone" tray_icon_count_is 1
assert_eq "512 384" "$(pointer)" "pointer at the note's middle"
# Long enough that a sound left playing would be heard for 4 s more.
sleep 4
_pw_stop_pid "$recorder"
peak=$(sox "$recording" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')
sox "$recording" "$PW_ROOT/heard.wav" silence 1 0.02 2% reverse silence 1 0.02 2% reverse
heard=$(soxi -D "$PW_ROOT/heard.wav")
step "recorded peak $peak, sound heard for ${heard} s of $(soxi -D "$long_sound") s"
awk -v p="$peak" 'BEGIN { exit !(p > 0.2) }' || fail "the recording is silent (peak $peak)"
awk -v h="$heard" 'BEGIN { exit !(h > 0.3 && h < 4) }' || fail "sound heard for $heard s"

step "while the dialog is open for another note, a fired note's icon still takes a click"
third=$(note_window "set me")
dialog_with_moment_ahead "$third" 3
xdotool key Return
assert_wait 5 "the note hides" not window_is_viewable "$third"
focus_window "$first"
xdotool key ctrl+r
assert_wait 10 "the dialog open for the first note" find_windows_by_name 'Напоминание о записке'
dialog=$(find_windows_by_name 'Напоминание о записке' | head -n 1)
assert_wait 10 "the third note fired behind the dialog" tray_icon_count_is 2
click_window "$(tray_icons | tail -n 1)"
assert_wait 5 "its icon gone with the dialog still open" tray_icon_count_is 1
assert window_is_viewable "$dialog"
focus_window "$dialog"
xdotool key alt+F4 # closing the dialog counts as "Отмена"
assert_wait 5 "the dialog closed" not window_is_viewable "$dialog"
assert_eq 0 "$(key_of PINWELL_NOTE_1 Alarm_Enabled)" "the first note left unarmed"
pass
