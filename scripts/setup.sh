#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine, idempotently:
# the cross compiler, CMake, GoogleTest sources, Xvfb and a Wine that runs 32-bit
# Windows programs. Fast when everything is already there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

packages=(cmake ninja-build perl locales g++-mingw-w64-i686-posix googletest xvfb x11-utils fonts-wine)
# Independent readers and writers of table, memo and index files, for fixtures and read-backs.
packages+=(python3-dbf dbview libdbd-xbase-perl)
# zlib and the assembler for the picture codecs' cross build; PIL makes and reads test pictures.
packages+=(libz-mingw-w64-dev nasm python3-pil)
# A real printer for the print tests: a PDF queue under a private cupsd, read back by poppler.
packages+=(cups printer-driver-cups-pdf poppler-utils)
# Real FTP and SMTP servers for the internet tests (Python's own http.server serves HTTP).
packages+=(python3-pyftpdlib python3-aiosmtpd)
# TLS for them: pyftpdlib's TLS handler needs pyOpenSSL; openssl makes the test certificates.
packages+=(python3-openssl openssl)
# An independent RTF reader for what the rich edit saves.
packages+=(unrtf)
# Pseudo-terminal pairs that stand in for serial ports (COM5, COM6) in the device tests.
packages+=(socat)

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

# Some hosts run 64-bit user code only: the kernel refuses 32-bit programs and the CPU
# offers no 32-bit code segment, so neither Debian's 32-bit Wine nor a WoW64 Wine can run.
# There the 32-bit Wine runs under qemu's user-mode emulator, registered for i386 ELF files.
native_i386_works() {
    local probe ok=1
    probe="$(mktemp)"
    perl -e '
        my $code = pack("C*", 0xB8,1,0,0,0, 0xBB,0,0,0,0, 0xCD,0x80);   # exit(0)
        my ($base, $hdr) = (0x08048000, 52 + 32);
        print pack("a4 C5 x7 v2 V5 v6", "\x7fELF",1,1,1,0,0, 2,3,1,$base+$hdr,52,0,0,52,32,1,0,0,0),
              pack("V8", 1,0,$base,$base,$hdr+12,$hdr+12,5,0x1000), $code;' > "$probe"
    chmod +x "$probe"
    "$probe" 2>/dev/null && ok=0
    rm -f "$probe"
    return $ok
}

emulator=/usr/local/lib/tandel/qemu-i386
binfmt=/proc/sys/fs/binfmt_misc

# The machine's own Debian mirror: the first archive (not a security one) its apt sources
# name, in the deb822 .sources files or the one-line sources.list.
debian_mirror() {
    # Either kind of file may be missing; a missing one must not end the set-up.
    {
        awk '/^URIs:/ { for (i = 2; i <= NF; i++) print $i }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true
        sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' \
            /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true
    } | awk '/^https?:\/\// && !/-security/ { sub(/\/+$/, ""); print; exit }'
}

# Bookworm's qemu 7.2 ignores MAP_FIXED_NOREPLACE, which Wine's memory set-up relies on;
# the statically linked qemu of the next Debian release handles it.
install_emulator() {
    [ -x "$emulator" ] && return 0
    local suite=trixie mirror work deb
    mirror="$(debian_mirror)"
    [ -n "$mirror" ] || { echo "setup: no Debian mirror in the apt sources" >&2; return 1; }
    work="$(mktemp -d)"
    apt_install curl xz-utils
    curl -fsS "$mirror/dists/$suite/main/binary-amd64/Packages.xz" -o "$work/Packages.xz"
    xz -d "$work/Packages.xz"
    deb="$(awk '/^Package: qemu-user$/{p=1} p&&/^Filename:/{print $2; exit}' "$work/Packages")"
    curl -fsS "$mirror/$deb" -o "$work/qemu-user.deb"
    dpkg-deb -x "$work/qemu-user.deb" "$work/x"
    install -D -m 755 "$work/x/usr/bin/qemu-i386" "$emulator"
    rm -rf "$work"
}

register_emulator() {
    [ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
    if [ -e "$binfmt/qemu-i386" ]; then
        grep -q "interpreter $emulator" "$binfmt/qemu-i386" && return 0
        echo -1 > "$binfmt/qemu-i386"
    fi
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$emulator"':F' > "$binfmt/register"
}

install_wine() {
    if ! native_i386_works; then
        install_emulator
        register_emulator
    fi
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
        apt-get update -qq
    fi
    apt_install wine wine32:i386
    # 32-bit Wine's winspool prints through the 32-bit CUPS library.
    apt_install libcups2:i386
    # Wine's ODBC forwards to the 32-bit driver manager; the ODBC cases use its SQLite and
    # PostgreSQL drivers and a PostgreSQL server of their own (tests/postgresql_cluster.sh).
    apt_install libodbc2:i386 odbcinst libsqliteodbc:i386 odbc-postgresql:i386 postgresql sqlite3
    # OpenGL under 32-bit Wine: Mesa's software renderer; child windows and DIBs need the last two.
    apt_install libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386 libxcomposite1:i386 libosmesa6:i386
}

# Wine takes the ANSI code page from the locale: en_US.UTF-8 gives Windows-1252, the
# runtime's text encoding.
ensure_locale() {
    locale -a 2>/dev/null | grep -qix 'en_US.utf8' && return 0
    sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
}

apt_install "${packages[@]}"
ensure_locale
install_wine
"$here/mingw-libraries.sh"
