#!/bin/sh
# Renders the icon's PNG sizes from the drawings; run it after changing an SVG and
# check the results in. The small sizes come from the picture drawn on a 16 x 16
# grid (the tray's), the larger from the full drawing. A test compares them with a
# fresh rendering.
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    drawing=org.pinwell.Pinwell.svg
    [ "$size" -ge 32 ] || drawing=org.pinwell.Pinwell-16.svg
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$drawing" \
        -o "hicolor/${size}x${size}/apps/org.pinwell.Pinwell.png"
done
