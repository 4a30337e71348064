#!/usr/bin/env bash
# Sets up (packages, build) and runs every test: core, ui and desktop layers.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/setup.sh"
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 300 "$@"
