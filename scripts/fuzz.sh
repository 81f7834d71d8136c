#!/usr/bin/env bash
# Runs every fuzz driver for a while: scripts/fuzz.sh [seconds per driver, default 60] [seed].
# An input that crashes a reader, hangs it, makes it allocate without bound or gives an answer
# outside the specified ones is kept in tests/fuzz/corpus/<driver>/, where the test suite runs
# it from then on; commit it with the fix.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TANDEL_BUILD_DIR="${TANDEL_BUILD_DIR:-$root/build}"
seconds="${1:-60}"
seed="${2:-$RANDOM}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" TNDLFUZZ

export TANDEL_PRIVATE_DISPLAY=1
# shellcheck source=wine-session.sh
source "$root/scripts/wine-session.sh"
start_session
# Wine's drive Z: is the Unix root.
windows_path() { local unix; unix="$(realpath -m "$1")"; printf 'Z:%s' "${unix//\//\\}"; }

drivers=(loader evaluator dbase-table dbase-memo dbase-index bmp png jpeg ini model-text model-data texture-bmp net-reply)
status=0
for driver in "${drivers[@]}"; do
    # A crash or hang ends the process: start again with the next seed until the time is up.
    end=$((SECONDS + seconds))
    while ((SECONDS < end)); do
        "$WINE" "$TANDEL_BUILD_DIR/tests/TNDLFUZZ.EXE" "$driver" --seed "$seed" --seconds $((end - SECONDS)) \
            --truncations --keep "$(windows_path "$root/tests/fuzz/corpus")" \
            --programs "$(windows_path "$root/examples")" --programs "$(windows_path "$root/bench")" || status=1
        seed=$((seed + 1))
    done
done
exit $status
