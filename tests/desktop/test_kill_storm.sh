#!/usr/bin/env bash
# Killed while typing: the program is ended by SIGKILL at a random moment while keys
# go into one of four notes, again and again. After each kill the notes file must be
# whole: every line a section header or a key, every note there with its sixteen
# keys, the other notes' texts as they were, and the typed note's text what it held
# before plus a first part of what was typed since (a kill may lose the last keys,
# never a note, never a torn file), and the next start removes any temporary file a
# killed write left.
#
# KILL_STORM_ROUNDS sets the number of kills (default 10); KILL_STORM_SEED repeats a
# run's random choices.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

ROUNDS=${KILL_STORM_ROUNDS:-10}
SEED=${KILL_STORM_SEED:-$$}
RANDOM=$SEED
# Letters that do nothing in a note even if a Ctrl were held with them.
LETTERS=glmnopqstu

LEFTS=(40 320 40 320)
TOPS=(60 60 320 320)
declare -a TEXTS

plant_notes() {
    local folder="$XDG_DATA_HOME/pinwell" i
    mkdir -p "$folder"
    chmod 700 "$folder"
    local file="$folder/pinwell_$(id -un | tr 'A-Z' 'a-z').PWF"
    : >"$file"
    for i in 0 1 2 3; do
        TEXTS[$i]="n$i:"
        printf '[PINWELL_NOTE_%d]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\nText_Color=0\r\nLeft=%d\r\nTop=%d\r\nWidth=200\r\nHeight=100\r\nBig_H=100\r\nBig_W=200\r\nTransp_Value=0\r\nAlarm_Date=30.12.1899\r\nAlarm_Time=0:00:00\r\nAlarm_Enabled=0\r\nOnTop=0\r\nSound=\r\nText=%s\r\n' \
            "$i" "${LEFTS[$i]}" "${TOPS[$i]}" "$(printf '%s' "${TEXTS[$i]}" | base64 -w0)" >>"$file"
    done
    chmod 600 "$file"
}

leftovers() { find "$XDG_DATA_HOME/pinwell" -maxdepth 1 -name '.pinwell_*.PWF.*.tmp' -printf '%f '; }

# Between runs, by hand: the note's text back to its first words, since an edit box
# takes at most 1024 characters.
shorten_text() {
    local file
    file=$(notes_file)
    TEXTS[$1]="n$1:"
    awk -v section="[PINWELL_NOTE_$1]" -v text="$(printf '%s' "${TEXTS[$1]}" | base64 -w0)" '
        { line = $0; sub(/\r$/, "", line) }
        line ~ /^\[/ { inside = (line == section) }
        inside && line ~ /^Text=/ { printf "Text=%s\r\n", text; next }
        { print }
    ' "$file" >"$file.new"
    mv "$file.new" "$file"
}

stored_text() { note_key "PINWELL_NOTE_$1" Text | base64 -d; }
text_is() { [ "$(stored_text "$1")" = "$2" ]; }
visible_notes() { client_windows "$PINWELL_PID" | viewable_only | grep -c .; }
all_notes_show() { [ "$(visible_notes)" = 4 ]; }
# The note's window, found by the first line it shows in its title.
note_titled() {
    local wins
    wins=$(find_windows_by_name "^$1" || true)
    [ -n "$wins" ] && echo "$wins" | viewable_only | head -n 1
}

# The file's lines are headers or keys, the four note sections hold sixteen keys
# each, and nothing else is in it.
check_whole() {
    local file
    file=$(notes_file)
    [ "$(tail -c 2 "$file" | od -An -c | tr -d ' ')" = '\r\n' ] ||
        fail "round $1: the file does not end with a line end"
    local bad
    bad=$(tr -d '\r' <"$file" | grep -Evc '^\[PINWELL_NOTE_[0-3]\]$|^[A-Za-z_]+=' || true)
    [ "$bad" = 0 ] || fail "round $1: $bad lines that are neither a note header nor a key"
    local counts
    counts=$(tr -d '\r' <"$file" | awk '/^\[/ { name = $0; next } { n[name]++ }
        END { for (s in n) print s, n[s] }' | sort | tr '\n' ' ')
    assert_eq "[PINWELL_NOTE_0] 16 [PINWELL_NOTE_1] 16 [PINWELL_NOTE_2] 16 [PINWELL_NOTE_3] 16 " \
        "$counts" "round $1: sections and their keys"
}

start_desktop
start_focus_window
plant_notes
step "seed $SEED, $ROUNDS rounds"
kept_all=0
lost_keys=0
for ((round = 1; round <= ROUNDS; round++)); do
    start_pinwell
    assert_wait 15 "four notes to show (round $round)" all_notes_show
    # Nothing is written before the first key: what a killed write left is gone.
    assert_eq "" "$(leftovers)" "round $round: temporary files beside the notes file at start"
    note=$((RANDOM % 4))
    # The keyboard alone takes the note into edit mode (a press on the body could
    # start a drag); the caret goes to the end, and a first letter, once in the
    # file, shows that keys reach the note.
    wait_until 5 note_titled "n$note:" || fail "round $round: no window shows note $note"
    win=$(note_titled "n$note:")
    focus_window "$win"
    xdotool key ctrl+e
    xdotool key ctrl+End
    xdotool type --delay 0 g
    TEXTS[$note]+=g
    wait_until 5 text_is "$note" "${TEXTS[$note]}" ||
        fail "round $round: note $note holds '$(stored_text "$note")', not '${TEXTS[$note]}';" \
            "the active window is $(active_window), the note $win, titled" \
            "$(window_prop "$win" _NET_WM_NAME)"

    word=""
    for ((i = 0; i < 5 + RANDOM % 25; i++)); do
        word+=${LETTERS:$((RANDOM % ${#LETTERS})):1}
    done
    delay=$((RANDOM % 30))
    xdotool type --delay "$delay" "$word" &
    typer=$!
    sleep "0.$(printf '%03d' $((RANDOM % (${#word} * (delay + 8) + 100))))"
    kill -KILL "$PINWELL_PID"
    wait_pinwell_exit 5
    wait "$typer" || true

    check_whole "$round"
    for i in 0 1 2 3; do
        now=$(stored_text "$i")
        if [ "$i" != "$note" ]; then
            assert_eq "${TEXTS[$i]}" "$now" "round $round: the text of note $i, not typed into"
            continue
        fi
        added=${now#"${TEXTS[$i]}"}
        [ "$now" = "${TEXTS[$i]}$added" ] && [ "${word#"$added"}" != "$word" -o -z "$added" ] ||
            fail "round $round: note $i holds '$now', not '${TEXTS[$i]}' and a first part of '$word'"
        [ "$added" = "$word" ] && kept_all=$((kept_all + 1))
        lost_keys=$((lost_keys + ${#word} - ${#added}))
        TEXTS[$i]=$now
        [ "${#now}" -lt 600 ] || shorten_text "$i"
    done
done
moved=0
for i in 0 1 2 3; do
    [ "$(note_key "PINWELL_NOTE_$i" Left) $(note_key "PINWELL_NOTE_$i" Top)" = \
        "${LEFTS[$i]} ${TOPS[$i]}" ] || moved=$((moved + 1))
done
step "$ROUNDS kills: $kept_all kept every typed key, $lost_keys keys lost in all;" \
    "$(ls -A "$XDG_DATA_HOME/pinwell" | grep -vc '\.PWF$' || true) files left beside the" \
    "notes file"
# Nobody moved a note: none may be stored anywhere but where it was planted.
assert_eq 0 "$moved" "notes stored away from the place they were planted at"
pass
