#!/usr/bin/env bash
# Sets up (packages, build) and starts Pinwell on the current desktop.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/setup.sh"
exec "$BUILD_DIR/src/app/pinwell" "$@"
