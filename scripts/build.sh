#!/usr/bin/env bash
# Configures and builds everything with the cross toolchain into TANDEL_BUILD_DIR (default build/).
# TANDEL_CHECKED_BUILD=ON (the test command's) builds with bounds checks and stack guards, OFF
# (the run command's) without; unset keeps what the build directory has.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TANDEL_BUILD_DIR:-$root/build}"
cached="$(sed -n 's/^TANDEL_CHECKED_BUILD:BOOL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)"
checked="${TANDEL_CHECKED_BUILD:-${cached:-OFF}}"
if [ ! -f "$build/build.ninja" ] || [ "$cached" != "$checked" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i686-w64-mingw32.cmake" \
        -DTANDEL_CHECKED_BUILD="$checked" >/dev/null
fi
ninja -C "$build" "$@"
