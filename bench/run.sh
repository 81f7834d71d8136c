#!/usr/bin/env bash
# Runs each benchmark program under the runtime and the same program under the peer
# interpreters (Lua 5.4, yabasic), checks that all end with the same exit code, and prints
# the times and the runtime's time ratio to each peer. The runtime's start-up (an empty
# program) is measured once and subtracted.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TANDEL_BUILD_DIR="${TANDEL_BUILD_DIR:-$root/build}"
bench="$root/bench"

"$root/scripts/setup.sh"
command -v lua5.4 >/dev/null && command -v yabasic >/dev/null && command -v bc >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq lua5.4 yabasic bc >/dev/null
"$root/scripts/build.sh" TNDLRUN TNDLCOMP >/dev/null

export TANDEL_PRIVATE_DISPLAY=1
# shellcheck source=../scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
start_session
work="$(mktemp -d)"
trap 'rm -rf "$work"; stop_session' EXIT

seconds_of() {  # seconds_of VARIABLE command...: runs the command, stores its wall time, returns its exit code
    local -n into=$1
    shift
    local start end status=0
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || status=$?
    end=$(date +%s.%N)
    into=$(echo "$end - $start" | bc)
    return $status
}

compile() {
    (cd "$work" && "$WINE" "$TANDEL_BUILD_DIR/tools/compiler/TNDLCOMP.EXE" "$1" -o "$2" >/dev/null)
}

printf 'END 0\n' > "$work/empty.tnd"
compile "$work/empty.tnd" empty.TDC
seconds_of startup "$WINE" "$TANDEL_BUILD_DIR/TNDLRUN.EXE" "$work/empty.TDC" || true

grep -qa qemu /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null &&
    echo "note: 32-bit code runs under qemu emulation on this host; the runtime's times include that."
printf '%-18s %10s %10s %10s %9s %9s\n' program tandel lua yabasic vs-lua vs-yabasic
for program in "$bench"/*.tnd; do
    name="$(basename "${program%.tnd}")"
    compile "$program" "$name.TDC"
    code=0; seconds_of total "$WINE" "$TANDEL_BUILD_DIR/TNDLRUN.EXE" "$work/$name.TDC" || code=$?
    tandel=$(echo "$total - $startup" | bc)
    # Drawing has no fair twin in the peers (no window to draw in): the runtime is measured alone.
    if [ ! -f "$bench/peers/$name.lua" ]; then
        printf '%-18s %9.3fs %10s %10s %9s %9s\n' "$name" "$tandel" - - - -
        continue
    fi
    lua_code=0; seconds_of lua lua5.4 "$bench/peers/$name.lua" || lua_code=$?
    bas_code=0; seconds_of bas yabasic "$bench/peers/$name.bas" || bas_code=$?
    if [ "$code" != "$lua_code" ] || [ "$code" != "$bas_code" ]; then
        echo "$name: exit codes differ (tandel $code, lua $lua_code, yabasic $bas_code)" >&2
    fi
    printf '%-18s %9.3fs %9.3fs %9.3fs %8.1fx %8.1fx\n' "$name" "$tandel" "$lua" "$bas" \
        "$(echo "$tandel / $lua" | bc -l)" "$(echo "$tandel / $bas" | bc -l)"
done
