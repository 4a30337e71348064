#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the tree: every file in
# place, the menu entry's Exec and Icon found inside the tree, the entry and the
# AppStream data valid without a single warning, the manual page rendering, and the
# icon's PNG sizes drawn from their SVGs: the small ones from the 16-pixel grid with
# nothing blurred, the larger from the installed drawing.
#     $1 build folder   $2 source folder
set -euo pipefail
build=$1 source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: install_tree: $*" >&2; exit 1; }
skipped=()
have() { command -v "$1" >/dev/null || { skipped+=("$1"); return 1; }; }

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr="$root/usr"
id=org.pinwell.Pinwell
sizes="16 22 24 32 48 64 128 256"

expected=(bin/pinwell "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
          share/man/man1/pinwell.1.gz "share/icons/hicolor/scalable/apps/$id.svg"
          share/doc/pinwell/copyright share/doc/pinwell/changelog.gz)
for size in $sizes; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$usr/$file" ] || fail "missing: /usr/$file"
done
[ -x "$usr/bin/pinwell" ] || fail "/usr/bin/pinwell is not executable"
extra=$(cd "$root" && find . -type f | sed 's|^\./usr/||' | sort |
        comm -23 - <(printf '%s\n' "${expected[@]}" | sort))
[ -z "$extra" ] || fail "installed but not expected: $extra"

entry="$usr/share/applications/$id.desktop"
grep -q '^Name\[ru\]=' "$entry" && grep -q '^Comment\[ru\]=' "$entry" ||
    fail "the entry has no Russian name or comment"
while read -r exec; do
    program=${exec%% *}
    [ -x "$usr/bin/$program" ] || fail "Exec=$exec names no program in the tree's bin"
done < <(sed -n 's/^Exec=//p' "$entry")
# The menu entry raises the notes of a Pinwell that runs; --find has an action.
[ "$(sed -n 's/^Exec=//p' "$entry" | head -n 1)" = "pinwell --show-all" ] ||
    fail "the entry's Exec is not pinwell --show-all"
grep -qx 'Exec=pinwell --find' "$entry" || fail "the entry has no action for --find"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "$id" ] || fail "Icon=$icon is not the application id"
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon not in the tree"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo launches no $id.desktop"

if have desktop-file-validate; then
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate says: $out"
fi
if have appstreamcli; then
    out=$(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
        fail "appstreamcli: $out"
    ! grep -qE '^[EWI]:' <<<"$out" || fail "appstreamcli says: $out"
fi
if have man; then
    page=$(MANWIDTH=80 man --warnings -l "$usr/share/man/man1/pinwell.1.gz" 2>"$root/man.err")
    [ ! -s "$root/man.err" ] || fail "man warns: $(cat "$root/man.err")"
    for section in NAME SYNOPSIS OPTIONS --new-note --show-all --hide-all --quit --find --export \
        --list-deleted --restore; do
        grep -q -- "$section" <<<"$page" || fail "the manual page lacks $section"
    done
fi

# Each size is the drawing, and only its colours: no edge blurred into a blend.
svg="$usr/share/icons/hicolor/scalable/apps/$id.svg"
grid="$source/resources/icons/$id-16.svg"
if have rsvg-convert && have compare && have convert; then
    for size in $sizes; do
        png="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
        [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}px"
        drawing=$svg
        [ "$size" -ge 32 ] || drawing=$grid
        rsvg-convert -w "$size" -h "$size" "$drawing" -o "$root/fresh.png"
        differ=$(compare -metric AE "$png" "$root/fresh.png" null: 2>&1) || true
        [ "$differ" = 0 ] || fail "${size}px differs from $(basename "$drawing") in $differ pixels"
        if [ "$size" -lt 32 ]; then
            colours=$(convert "$png" -format '%c' histogram:info:- | wc -l)
            [ "$colours" -le 16 ] || fail "${size}px has $colours colours: blurred edges"
        fi
    done
    # The drawing is no pixel grid scaled up: at 256 pixels it has smooth edges and
    # shading, many more colours than the 16 of the small picture.
    colours=$(convert "$usr/share/icons/hicolor/256x256/apps/$id.png" -format '%c' \
        histogram:info:- | wc -l)
    [ "$colours" -gt 256 ] || fail "256px has only $colours colours: a scaled-up pixel grid"
fi

[ ${#skipped[@]} = 0 ] || { echo "skipped, not installed: ${skipped[*]}"; exit 77; }
echo "PASS: install_tree"
