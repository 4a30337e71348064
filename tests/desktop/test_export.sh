#!/usr/bin/env bash
# "pinwell --export FILE" writes every note as Markdown with no display and no
# Pinwell running, and again beside a running Pinwell whose notes are all hidden;
# the notes file keeps its bytes and its modification time; an existing FILE is
# refused without --force and overwritten with it.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

# Runs pinwell with no display; sets RC and ERR.
export_notes() {
    RC=0
    (unset DISPLAY WAYLAND_DISPLAY; "$PINWELL_BIN" "$@") >"$PW_ROOT/run.out" 2>"$PW_ROOT/run.err" ||
        RC=$?
    ERR=$(cat "$PW_ROOT/run.err")
}
identity() { stat -c '%s %.9Y %i' "$notes"; sha256sum <"$notes"; }
visible_notes() { client_windows "$PINWELL_PID" | viewable_only | grep -c . || true; }
visible_notes_are() { [ "$(visible_notes)" = "$1" ]; }

mkdir -p "$XDG_DATA_HOME/pinwell"
notes="$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"
{
    note_section PINWELL_NOTE_3 10 10 $'Купить хлеб\r\n\tи молоко'
    note_section PINWELL_NOTE_1 300 10 'Позвонить маме'
} >"$notes"
touch -d '2026-01-02 03:04:05.123456789' "$notes"
before=$(identity)
target="$PW_ROOT/out/notes.md"
mkdir -p "$PW_ROOT/out"
expected="$PW_ROOT/expected.md"
printf '## Купить хлеб\n\nКупить хлеб\n\tи молоко\n\n## Позвонить маме\n\nПозвонить маме\n' >"$expected"
exported_as_expected() { cmp "$expected" "$target" || fail "the Markdown: $(cat -A "$target")"; }

step "no Pinwell running and no display: every note, in file order"
export_notes --export "$target"
assert_eq 0 "$RC" "exit code of --export ($ERR)"
exported_as_expected
assert_eq "$before" "$(identity)" "the notes file's bytes and time"

step "an existing FILE is refused without --force, and left as it was"
printf 'keep me\n' >"$target"
export_notes --export "$target"
assert_eq 1 "$RC" "exit code of --export over an existing file"
assert_eq "pinwell: $target already exists; give --force to overwrite it" "$ERR" "the message"
assert_eq "keep me" "$(cat "$target")" "the existing file"

step "--force overwrites it"
export_notes --export "$target" --force
assert_eq 0 "$RC" "exit code of --export --force ($ERR)"
exported_as_expected
assert_eq "$before" "$(identity)" "the notes file's bytes and time"

step "beside a running Pinwell whose notes are hidden, the notes are still exported"
start_desktop
start_pinwell
wait_tray_icon
assert_wait 10 "the two notes" visible_notes_are 2
"$PINWELL_BIN" --hide-all
assert_wait 10 "the notes hidden" visible_notes_are 0
before=$(identity)
export_notes --force --export "$target"
assert_eq 0 "$RC" "exit code of --export beside a running Pinwell ($ERR)"
exported_as_expected
assert_eq "$before" "$(identity)" "the notes file's bytes and time"
assert pinwell_alive
pass
