#!/bin/sh
# Renders the icon's PNG sizes from the drawing; run it after changing the SVG and
# check the results in. A test compares them with a fresh rendering.
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" org.pinwell.Pinwell.svg \
        -o "hicolor/${size}x${size}/apps/org.pinwell.Pinwell.png"
done
