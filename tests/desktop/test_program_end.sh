#!/usr/bin/env bash
# The end of the program, by the tray's "Выход" or by SIGTERM as at log-out,
# writes every shown note once more and changes nothing the user did not: each
# note keeps its Left and Top, with 1, 3 and 256 notes, round after round. The
# notes are written in the reverse order of their making, each moving its section
# to the end, so notes stored as 7, 2, 5, 9, 4 are in the file as 4, 9, 5, 2, 7.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

user=$(id -un | tr '[:upper:]' '[:lower:]')
notes="$XDG_DATA_HOME/pinwell/pinwell_$user.PWF"
mkdir -p "$(dirname "$notes")"

# A note's place in a fixture of many: spread over the screen, none near an edge.
left_of() { echo $((30 + ($1 * 37) % 800)); }
top_of() { echo $((40 + ($1 * 53) % 560)); }

write_notes() { # number...
    local n
    for n in "$@"; do
        printf '[PINWELL_NOTE_%s]\r\nCaption_Color=12632256\r\nSticker_Color=16777215\r\n' "$n"
        printf 'Text_Color=0\r\nLeft=%s\r\nTop=%s\r\nWidth=150\r\nHeight=80\r\n' \
            "$(left_of "$n")" "$(top_of "$n")"
        printf 'Big_H=100\r\nBig_W=200\r\nTransp_Value=0\r\nAlarm_Date=0\r\nAlarm_Time=0\r\n'
        printf 'Alarm_Enabled=0\r\nOnTop=1\r\nSound=\r\nText=%s\r\n' "$(printf 'Note %s' "$n" | base64 -w0)"
    done >"$notes"
}

# "name left top" for each note section, in file order.
stored_places() {
    tr -d '\r' <"$notes" | awk '
        /^\[/ { if (name != "") print name, left, top; name = substr($0, 15, length($0) - 15); left = top = "-" }
        /^Left=/ { left = substr($0, 6) }
        /^Top=/ { top = substr($0, 5) }
        END { if (name != "") print name, left, top }'
}

section_order() { stored_places | cut -d' ' -f1 | tr '\n' ' ' | sed 's/ $//'; }

client_count() { xprop -root _NET_CLIENT_LIST | { grep -o '0x[0-9a-f]*' || true; } | wc -l; }
clients_are() { [ "$(client_count)" = "$1" ]; }

# Starts the program on the stored notes, waits until every note is managed, ends
# it the given way and checks that no note moved; $how is "exit" or "term".
run_round() { # how number...
    local how=$1 n expected
    shift
    local base
    base=$(client_count)
    start_pinwell
    wait_tray_icon 30
    assert_wait 60 "$# notes on the screen" clients_are $((base + $#))
    case $how in
    exit)
        open_tray_menu
        menu_choose_from_bottom 1 # "Выход"
        wait_pinwell_exit 30
        ;;
    term) stop_pinwell ;;
    esac
    assert_eq 0 "$PINWELL_RC" "exit code"
    for n in "$@"; do
        expected+="$n $(left_of "$n") $(top_of "$n")"$'\n'
    done
    diff <(echo -n "$expected" | sort) <(stored_places | sort) >"$PW_ROOT/moved" ||
        fail "$how with $# notes moved notes (< stored, > after the end): $(grep '^[<>]' "$PW_ROOT/moved" | head -n 12 | tr '\n' ';')"
}

start_desktop

step "1 and 3 notes, ended by Выход and by SIGTERM, round after round"
for round in 1 2 3; do
    for how in exit term; do
        write_notes 11
        run_round "$how" 11
        write_notes 3 120 250
        run_round "$how" 3 120 250
    done
done

step "256 notes, ended by Выход and by SIGTERM"
all=$(seq 1 256)
for how in exit term exit term; do
    # shellcheck disable=SC2086
    write_notes $all
    # shellcheck disable=SC2086
    run_round "$how" $all
done

step "notes stored as 7 2 5 9 4 end up as 4 9 5 2 7"
for how in exit term exit term; do
    write_notes 7 2 5 9 4
    run_round "$how" 7 2 5 9 4
    assert_eq "4 9 5 2 7" "$(section_order)" "section order after $how"
done

pass
