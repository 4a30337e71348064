#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder above it. A folder may
# include its own headers and those of the folders before it in LAYERS, always by
# their path from src/ ("storage/ini_file.h").
set -uo pipefail
SRC="${1:?usage: check_include_direction.sh <src folder>}"
LAYERS="files storage platform notes note reminder about app"

status=0
for dir in "$SRC"/*/; do
    name=$(basename "$dir")
    [[ " $LAYERS " == *" $name "* ]] || { echo "src/$name has no place in the layers"; status=1; }
done

cd "$SRC" || exit 1
grep -rnE '^\s*#\s*include\s+"' --include='*.h' --include='*.cpp' . |
    awk -v layers="$LAYERS" '
        BEGIN { n = split(layers, order, " "); for (i = 1; i <= n; i++) level[order[i]] = i }
        {
            split($0, at, ":"); file = substr(at[1], 3); line = at[2]
            folder = file; sub(/\/.*/, "", folder)
            target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
            if (target ~ /\.moc$/) next
            if (index(target, "/") == 0) {
                printf "src/%s:%s: include without its folder: %s\n", file, line, target; bad = 1; next
            }
            top = target; sub(/\/.*/, "", top)
            if (!(top in level) || level[top] > level[folder]) {
                printf "src/%s:%s: %s includes %s, which lies above it\n", file, line, folder, target
                bad = 1
            }
        }
        END { exit bad }' || status=1

[ $status -eq 0 ] && echo "includes point only down: $LAYERS"
exit $status
