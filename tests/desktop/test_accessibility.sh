#!/usr/bin/env bash
# How Pinwell reads to a screen reader, through the real AT-SPI bus and registry:
# each note is named by its first line, its options button is a button named in
# Russian, the caption's first line is read once (its shadow is not), and the
# rows of the search window read as their notes.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$@"

mkdir -p "$XDG_DATA_HOME/pinwell"
{
    note_section PINWELL_NOTE_1 40 40 $'Купить хлеб\r\nи молоко'
    note_section PINWELL_NOTE_2 400 40 'Позвонить маме'
} >"$XDG_DATA_HOME/pinwell/pinwell_$(id -un | tr '[:upper:]' '[:lower:]').PWF"

start_desktop
start_accessibility
start_pinwell
wait_tray_icon
assert_wait 10 "both notes" test "$(client_windows "$PINWELL_PID" | viewable_only | grep -c .)" = 2
tree() { accessible_tree Pinwell >"$PW_ROOT/tree.txt" 2>"$PW_ROOT/tree.err"; }
assert_wait 20 "Pinwell on the accessibility bus" tree
# Objects of the tree: role and name, without depth and description.
objects() { cut -f2,3 "$PW_ROOT/tree.txt"; }
count_of() { objects | grep -cxF "$1" || true; }

step "each note is named by its first line"
for line in 'Купить хлеб' 'Позвонить маме'; do
    objects | grep -qE "^(frame|window)	$line\$" ||
        fail "no window named '$line': $(cat "$PW_ROOT/tree.txt")"
done

step "each options button is a push button named Параметры записки"
assert_eq 2 "$(count_of $'push button\tПараметры записки')" "options buttons read as buttons"
assert_eq 0 "$(objects | grep -c '^check box' || true)" "check boxes"
! grep -q 'Note options' "$PW_ROOT/tree.txt" || fail "English text read: $(grep 'Note options' "$PW_ROOT/tree.txt")"

step "the first line is read once in the caption, not again by its shadow"
assert_eq 1 "$(count_of $'label\tКупить хлеб')" "labels reading the first line"
assert_eq 1 "$(count_of $'label\tКупить хлеб\\nи молоко')" "labels reading the whole text"
# A note of one line: its caption and its body.
assert_eq 2 "$(count_of $'label\tПозвонить маме')" "labels reading the one line"

step "the search window's rows read as their notes"
"$PINWELL_BIN" --find
assert_wait 10 "the search window" find_windows_by_name '^Найти записку$'
search_rows() {
    tree && grep -qP '\tКупить хлеб\tКупить хлеб и молоко$' "$PW_ROOT/tree.txt"
}
assert_wait 20 "a row reading the note 'Купить хлеб'" search_rows
rows=$(cut -f2,3 "$PW_ROOT/tree.txt" | grep -cE '^(list item|table cell)	(Купить хлеб|Позвонить маме)$' || true)
assert_eq 2 "$rows" "rows of the search list: $(cat "$PW_ROOT/tree.txt")"
objects | grep -qxF $'list\tНайденные записки' || fail "the list has no name: $(cat "$PW_ROOT/tree.txt")"

pass
