#!/usr/bin/env bash
# The README's test command: installs what is missing, builds, and runs every test under Wine.
# Two tests run at a time, each in a Wine slot of its own (prefix, wineserver and display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TANDEL_BUILD_DIR="${TANDEL_BUILD_DIR:-$root/build}"
slots=${TANDEL_TEST_SLOTS:-2}

"$root/scripts/setup.sh"
TANDEL_CHECKED_BUILD=ON "$root/scripts/build.sh"

export TANDEL_PRIVATE_DISPLAY=1
# shellcheck source=wine-session.sh
source "$root/scripts/wine-session.sh"
start_session "$slots"

# ctest gives each test one slot of the resource "wine" (tests/CMakeLists.txt).
resources="$TANDEL_BUILD_DIR/wine-slots.json"
{
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": ['
    for slot in $(seq 0 $((slots - 1))); do
        ((slot == 0)) || printf ', '
        printf '{"id": "%d", "slots": 1}' "$slot"
    done
    printf ']}]}\n'
} >"$resources"
cd "$TANDEL_BUILD_DIR"
ctest --output-on-failure -j"$slots" --resource-spec-file "$resources" "$@"
