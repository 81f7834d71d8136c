#!/usr/bin/env bash
# The README's test command: installs what is missing, builds, and runs every test under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TANDEL_BUILD_DIR="${TANDEL_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

export TANDEL_PRIVATE_DISPLAY=1
# shellcheck source=wine-session.sh
source "$root/scripts/wine-session.sh"
start_session
cd "$TANDEL_BUILD_DIR"
ctest --output-on-failure -j2 "$@"
