#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary folder and checks its
# fields and lintian's verdict: no error and no warning.
#     $1 build folder
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: install_deb: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps fakeroot lintian; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$out/cpack.log")"
deb=$(ls "$out"/pinwell_*.deb)
[ "$(basename "$deb")" = pinwell_1.4.6.1_amd64.deb ] || fail "package file $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pinwell ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.4.6.1 ] || fail "Version: $(field Version)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# libqt6svg6 also brings the SVG icon engine plugin that draws the menus' pictures.
for library in libqt6core6 libqt6widgets6 libqt6svg6 libqt6dbus6 libxcb1 libcanberra0; do
    field Depends | grep -q "$library" || fail "Depends lacks $library: $(field Depends)"
done
# Loaded by the event-sound library at run time, so no library link names it.
field Recommends | grep -q libcanberra-pulse || fail "Recommends lacks libcanberra-pulse: $(field Recommends)"
contents=$(dpkg-deb -c "$deb")
grep -q '\./usr/bin/pinwell$' <<<"$contents" || fail "no /usr/bin/pinwell in the package"

# lintian refuses nothing as root but says so; its tags are what counts.
report=$(lintian --fail-on none "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if grep -qE '^[EW]:' <<<"$report"; then
    fail "lintian: $report"
fi
[ -z "$report" ] || echo "lintian (no error, no warning): $report"
echo "PASS: install_deb"
