#!/usr/bin/env bash
# Sets up (packages, build) and runs every test: core, ui and desktop layers.
# Arguments go to ctest. With --ubsan first, the core and ui layers run instead in a
# build of their own (build-ubsan/) with the undefined-behaviour sanitizer, where any
# report fails its test.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = --ubsan ]; then
    shift
    export PINWELL_BUILD_DIR="${PINWELL_BUILD_DIR:-$ROOT/build-ubsan}"
    export PINWELL_CMAKE_OPTIONS="-DPINWELL_UBSAN=ON"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    set -- -L 'core|ui' "$@"
fi
source "$ROOT/scripts/setup.sh"
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 300 "$@"
