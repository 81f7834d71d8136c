#!/usr/bin/env bash
# The README's run command: installs what is missing, builds, compiles an example program
# and runs it. On your display (DISPLAY set) you use the window yourself. On the private
# virtual display nobody can, so the example's companion script (examples/NAME.steps) plays
# it through the test driver, which prints what happened and keeps a picture of the window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TANDEL_BUILD_DIR="${TANDEL_BUILD_DIR:-$root/build}"
# Absolute, since the example runs in its output directory.
example="$(realpath "${1:-$root/examples/hello.tnd}")"
name="$(basename "${example%.*}")"
steps="${example%.*}.steps"
if [ -z "${DISPLAY:-}" ]; then export TANDEL_PRIVATE_DISPLAY=1; fi

"$root/scripts/setup.sh"
TANDEL_CHECKED_BUILD=OFF "$root/scripts/build.sh" TNDLRUN TNDLCOMP TNDLTEST

# shellcheck source=wine-session.sh
source "$root/scripts/wine-session.sh"
start_session
# Wine's drive Z: is the Unix root.
windows_path() {
    local unix
    unix="$(realpath -m "$1")"
    printf 'Z:%s' "${unix//\//\\}"
}
out="$TANDEL_BUILD_DIR/examples"
program="$out/$name.TDC"
mkdir -p "$out"
"$WINE" "$TANDEL_BUILD_DIR/tools/compiler/TNDLCOMP.EXE" "$(windows_path "$example")" -o "$(windows_path "$program")"

# Files an example writes (such as notes.txt) land beside its compiled program.
cd "$out"
if [ "${TANDEL_PRIVATE_DISPLAY:-0}" = 1 ] && [ -f "$steps" ]; then
    echo "$name: played by $(basename "$steps") on a virtual display; what happened:"
    "$WINE" "$TANDEL_BUILD_DIR/tools/testdriver/TNDLTEST.EXE" --script "$(windows_path "$steps")" \
        --pictures "$(windows_path "$out")" --update-pictures --time-limit 60 \
        -- "$(windows_path "$TANDEL_BUILD_DIR/TNDLRUN.EXE")" "$(windows_path "$program")"
    for picture in $(awk '$1 == "picture" { print $2 }' "$steps"); do
        [ -f "$out/$picture.bmp" ] || continue
        python3 "$root/tools/bmp2png.py" "$out/$picture.bmp" >/dev/null &&
            echo "picture of the window: $out/$picture.png"
    done
    exit 0
fi
set +e
"$WINE" "$TANDEL_BUILD_DIR/TNDLRUN.EXE" "$(windows_path "$program")"
status=$?
set -e
echo "$name ended with exit code $status"
