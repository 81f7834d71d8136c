#!/usr/bin/env bash
# Builds the C libraries the runtime links that Debian ships no mingw build of, from Debian's
# own source packages, into one prefix that the runtime's CMake build searches. Idempotent:
# a library whose stamp names the wanted version is left alone.
set -euo pipefail

prefix=/usr/local/lib/tandel/mingw
toolchain="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/i686-w64-mingw32.cmake"

# Source packages need deb-src entries beside the binary ones.
enable_source_packages() {
    apt-cache showsrc "$1" 2>/dev/null | grep -q '^Package:' && return 0
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        sed -i 's/^Types: deb$/Types: deb deb-src/' "$file"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list | while read -r line; do
            grep -qxF "$line" /etc/apt/sources.list || echo "$line" >> /etc/apt/sources.list
        done
    fi
    apt-get update -qq
}

# usage: build_library NAME VERSION[|FALLBACK-VERSION...] CMAKE-OPTIONS...
# A security revision's source can vanish from the archive: the next version listed is tried.
build_library() {
    local name=$1 versions=$2 version work
    shift 2
    version=${versions%%|*}
    [ "$(cat "$prefix/.$name" 2>/dev/null)" = "$version" ] && return 0
    echo "setup: building $name $version for the cross build"
    enable_source_packages "$name"
    work="$(mktemp -d)"
    local candidate fetched=""
    for candidate in ${versions//|/ }; do
        (cd "$work" && apt-get source -qq "$name=$candidate" >/dev/null 2>&1) && { fetched=1; break; }
    done
    [ -n "$fetched" ] || { echo "setup: no source of $name $versions" >&2; return 1; }
    local source
    source="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
    cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -Wno-dev "$@" >/dev/null
    ninja -C "$work/build" install >/dev/null
    echo "$version" > "$prefix/.$name"
    rm -rf "$work"
}

mkdir -p "$prefix"
# 8-bit code units only: the runtime's texts are ANSI bytes. No JIT, grep or tests.
build_library pcre2 10.42-1 \
    -DPCRE2_BUILD_PCRE2_8=ON -DPCRE2_BUILD_PCRE2_16=OFF -DPCRE2_BUILD_PCRE2_32=OFF \
    -DPCRE2_SUPPORT_JIT=OFF -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
    -DPCRE2_SUPPORT_UNICODE=OFF
# Picture codecs. zlib comes from Debian's mingw build; the SIMD code needs nasm.
build_library libjpeg-turbo 1:2.1.5-2 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0
build_library libpng1.6 1.6.39-2+deb12u6\|1.6.39-2+deb12u5\|1.6.39-2 \
    -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DZLIB_USE_STATIC_LIBS=ON
