#!/usr/bin/env bash
# The README's run command: installs what is missing, builds, compiles an example program
# and runs it (on your display when there is one, else on a private virtual display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TANDEL_BUILD_DIR="${TANDEL_BUILD_DIR:-$root/build}"
example="${1:-$root/examples/hello.tnd}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" TNDLRUN TNDLCOMP

# shellcheck source=wine-session.sh
source "$root/scripts/wine-session.sh"
start_session
# Wine's drive Z: is the Unix root.
windows_path() {
    local unix
    unix="$(realpath -m "$1")"
    printf 'Z:%s' "${unix//\//\\}"
}
program="$TANDEL_BUILD_DIR/examples/$(basename "${example%.*}").TDC"
mkdir -p "$(dirname "$program")"
"$WINE" "$TANDEL_BUILD_DIR/tools/compiler/TNDLCOMP.EXE" "$(windows_path "$example")" -o "$(windows_path "$program")"
set +e
"$WINE" "$TANDEL_BUILD_DIR/TNDLRUN.EXE" "$(windows_path "$program")"
status=$?
set -e
echo "$(basename "$example") ended with exit code $status"
