# Sourced by the scripts that run Windows programs: prepares the private Wine prefixes,
# displays and warm wineservers of the session's slots, and stops them again on exit.
# Expects TANDEL_BUILD_DIR; leaves DISPLAY and WINEPREFIX set to slot 0's, and lists every
# slot's display in TANDEL_SLOT_DISPLAYS (see scripts/wine-env.sh).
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

# A further slot's prefix is a copy of slot 0's (whose server is not running yet), made once.
copy_prefix() {
    local target
    target="$(slot_prefix "$1")"
    [ -f "$target/.tandel-ready" ] && return 0
    echo "setup: copying the Wine prefix to $target"
    rm -rf "$target"
    cp -a "$(slot_prefix 0)" "$target.partial"
    mv "$target.partial" "$target"
}

tandel_xvfb_pids=()

# Starts a private Xvfb on a free display number and prints it.
start_private_display() {
    local n
    for n in $(seq 91 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
        tandel_xvfb_pids+=($!)
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && { echo ":$n"; return 0; }; sleep 0.1; done
    done
    echo "no free display for Xvfb" >&2
    return 1
}

stop_session() {
    local slot pid
    for slot in $(seq 0 $((${tandel_slot_count:-1} - 1))); do
        WINEPREFIX="$(slot_prefix "$slot")" timeout 30 "$WINESERVER" -k >/dev/null 2>&1 || true
    done
    for pid in "${tandel_xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}

# start_session [SLOTS]: SLOTS (default 1) slots, each with its own prefix, server and display.
# Slot 0 uses the caller's display unless TANDEL_PRIVATE_DISPLAY=1; the others always get
# their own, since input sent to the foreground window would reach a neighbour's program.
start_session() {
    tandel_slot_count=${1:-1}
    local slot display displays=()
    trap stop_session EXIT
    for slot in $(seq 0 $((tandel_slot_count - 1))); do
        if ((slot == 0)) && [ -n "${DISPLAY:-}" ] && [ "${TANDEL_PRIVATE_DISPLAY:-0}" != 1 ]; then
            display=$DISPLAY
        else
            # Not in a command substitution: the Xvfb's id must reach tandel_xvfb_pids.
            start_private_display >"$TANDEL_BUILD_DIR/.display-$slot" || return 1
            display=$(<"$TANDEL_BUILD_DIR/.display-$slot")
            rm -f "$TANDEL_BUILD_DIR/.display-$slot"
        fi
        displays+=("$display")
    done
    export DISPLAY=${displays[0]}
    export TANDEL_SLOT_DISPLAYS="${displays[*]}"
    prepare_prefix
    for slot in $(seq 1 $((tandel_slot_count - 1))); do copy_prefix "$slot"; done
    # Start Wine's services outside the test runner's pipes, then keep each server warm.
    for slot in $(seq 0 $((tandel_slot_count - 1))); do
        WINEPREFIX="$(slot_prefix "$slot")" DISPLAY=${displays[slot]} "$WINESERVER" -p
        WINEPREFIX="$(slot_prefix "$slot")" DISPLAY=${displays[slot]} \
            timeout 120 "$WINE" wineboot </dev/null >/dev/null 2>&1 || true
    done
}
