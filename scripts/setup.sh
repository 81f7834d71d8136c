#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, idempotently:
# the cross compiler, CMake, GoogleTest sources, Xvfb and a Wine that runs 32-bit
# Windows programs. Fast when everything is already there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

packages=(cmake ninja-build perl g++-mingw-w64-i686-posix googletest xvfb x11-utils fonts-wine)

missing_packages() {
    local wanted=("$@") missing=() p
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]:-}"
}

apt_install() {
    local missing
    missing="$(missing_packages "$@")"
    [ -z "$missing" ] && return 0
    echo "setup: installing $missing"
    apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
}

# Some hosts run 64-bit user code only: there a 32-bit Linux Wine cannot start, and
# 32-bit Windows programs need Wine's WoW64 mode, which we build from Debian's source.
native_i386_works() {
    local probe
    probe="$(mktemp)"
    perl -e '
        my $code = pack("C*", 0xB8,1,0,0,0, 0xBB,0,0,0,0, 0xCD,0x80);   # exit(0)
        my ($base, $hdr) = (0x08048000, 52 + 32);
        print pack("a4 C5 x7 v2 V5 v6", "\x7fELF",1,1,1,0,0, 2,3,1,$base+$hdr,52,0,0,52,32,1,0,0,0),
              pack("V8", 1,0,$base,$base,$hdr+12,$hdr+12,5,0x1000), $code;' > "$probe"
    chmod +x "$probe"
    local ok=1
    "$probe" 2>/dev/null && ok=0
    rm -f "$probe"
    return $ok
}

install_wine() {
    if native_i386_works; then
        if ! dpkg --print-foreign-architectures | grep -qx i386; then
            dpkg --add-architecture i386
            apt-get update -qq
        fi
        apt_install wine wine32:i386
    else
        "$here/build-wine-wow64.sh"
    fi
}

apt_install "${packages[@]}"
install_wine
