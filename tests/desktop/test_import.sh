#!/usr/bin/env bash
# "pinwell --import": export every note, delete them all, import the export, and the
# same notes come back with their texts and reminders, in a Pinwell the import
# starts; a plain text file imported into the running Pinwell is one more note.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

notes="$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"
mkdir -p "$(dirname "$notes")"
{
    note_section PINWELL_NOTE_3 10 10 $'Купить хлеб\r\n\r\n\tи молоко'
    # Armed for a day far ahead: it waits hidden.
    note_section PINWELL_NOTE_1 300 10 'Позвонить маме' |
        sed 's/^Alarm_Date=0/Alarm_Date=24.12.2099/; s/^Alarm_Time=0/Alarm_Time=18:30:00/;
             s/^Alarm_Enabled=0/Alarm_Enabled=1/'
} >"$notes"

# Each note as "text|reminder", the reminder's date and time only while it is armed,
# sorted: what an export and an import must keep.
notes_as_lines() {
    awk '{ sub(/\r$/, "") }
         /^\[/ { if (text != "") print text, armed ? date " " time : "-"; text = ""; armed = 0 }
         /^Text=/ { text = substr($0, 6) }
         /^Alarm_Enabled=1/ { armed = 1 }
         /^Alarm_Date=/ { date = substr($0, 12) }
         /^Alarm_Time=/ { time = substr($0, 12) }
         END { if (text != "") print text, armed ? date " " time : "-" }' "$notes" |
        while read -r text reminder; do
            printf '%s|%s\n' "$(printf '%s' "$text" | base64 -d | tr '\r\n\t' '~~>')" "$reminder"
        done | sort
}
text_count_is() { [ "$(grep -c '^Text=' "$notes")" = "$1" ]; }

start_desktop
before=$(notes_as_lines)
assert_eq 2 "$(echo "$before" | wc -l)" "notes planted"
"$PINWELL_BIN" --export "$PW_ROOT/notes.md" || fail "--export"

step "every note deleted; the import starts Pinwell and brings them back"
rm "$notes"
start_pinwell_with() { # arguments...
    LC_TIME=ru_RU.UTF-8 "$PINWELL_BIN" "$@" >"$PW_LOGS/pinwell.import.out" 2>"$PW_LOGS/pinwell.import.err" &
    PINWELL_PID=$!
    _pw_track "$PINWELL_PID"
}
start_pinwell_with --import "$PW_ROOT/notes.md"
wait_tray_icon
assert_wait 10 "both notes stored" text_count_is 2
assert_eq "$before" "$(notes_as_lines)" "the notes' texts and reminders"
assert grep -q "imported 2 notes" "$PW_LOGS/pinwell.import.err"

step "a plain text file into the running Pinwell"
printf 'Список\nдел\n' >"$PW_ROOT/list.txt"
"$PINWELL_BIN" --import "$PW_ROOT/list.txt" || fail "--import was not delivered"
assert_wait 10 "the third note stored" text_count_is 3
assert grep -q "^Text=$(printf 'Список\r\nдел' | base64 -w0)" "$notes"
stop_pinwell
assert text_count_is 3
pass
