# Sourced by the scripts that run Windows programs: prepares the private Wine prefix,
# a display and a warm wineserver, and stops them again on exit.
# Expects TANDEL_BUILD_DIR; leaves DISPLAY set.
here_session="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=wine-env.sh
source "$here_session/wine-env.sh"

prepare_prefix() {
    [ -f "$WINEPREFIX/.tandel-ready" ] && return 0
    echo "setup: creating the Wine prefix $WINEPREFIX"
    timeout 300 "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    # Without a window manager Wine stalls whenever a window is hidden or closed.
    timeout 60 "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # A crash must end the process at once instead of opening a dialog that hangs the run.
    timeout 60 "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    timeout 60 "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Audio /d '' /f >/dev/null 2>&1
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    timeout 60 "$WINESERVER" -w
    touch "$WINEPREFIX/.tandel-ready"
}

start_display() {
    if [ -n "${DISPLAY:-}" ] && [ "${TANDEL_PRIVATE_DISPLAY:-0}" != 1 ]; then return 0; fi
    local n
    for n in $(seq 91 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        tandel_xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
    done
    echo "no free display for Xvfb" >&2
    return 1
}

stop_session() {
    timeout 30 "$WINESERVER" -k >/dev/null 2>&1 || true
    [ -n "${tandel_xvfb_pid:-}" ] && kill "$tandel_xvfb_pid" 2>/dev/null || true
}

start_session() {
    start_display
    prepare_prefix
    trap stop_session EXIT
    # Start Wine's services outside the test runner's pipes, then keep the server warm.
    "$WINESERVER" -p
    timeout 120 "$WINE" wineboot </dev/null >/dev/null 2>&1 || true
}
