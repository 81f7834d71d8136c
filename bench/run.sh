#!/usr/bin/env bash
# Runs each benchmark program under the runtime and the same program under the peer
# interpreters (Lua 5.4, yabasic), checks that all end with the same exit code, and prints
# the times and the runtime's time ratio to each peer.
#
# Fairness: the runtime is 32-bit code, which some hosts only run under an emulator (qemu).
# Beside the host's native peers it therefore runs Debian's 32-bit builds of the peers, fetched
# with apt-get download and unpacked (not installed) into the build directory, so that they run
# exactly as the runtime does. Each figure is the median of TANDEL_BENCH_RUNS (default 5)
# runs, taken in turns (runtime, peers, runtime, ...) so that a change of the machine's load
# spreads over all of them; every interpreter's start-up (an empty program) is measured the
# same way and subtracted. The figures are the CPU time (user and system) of the interpreter's
# processes, not the wall-clock time: under the emulated Wine the runtime's start-up waits on
# the Wine server and the display for a time that varies by a second or more from run to run,
# which would drown the programs' own times. The Wine server's work for the runtime is not
# counted; the programs with twins make hardly any calls of it.
#
# usage: bench/run.sh [--memory]   (--memory: the runtime's peak memory at 10^5 and 10^7
#                                   statements of a loop with calls, strings and arrays)
# TANDEL_BENCH_ONLY, an extended regular expression, limits the run to the programs it matches.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export TANDEL_BUILD_DIR="${TANDEL_BUILD_DIR:-$root/build}"
bench="$root/bench"
runs=${TANDEL_BENCH_RUNS:-5}

"$root/scripts/setup.sh"
command -v lua5.4 >/dev/null && command -v yabasic >/dev/null && command -v bc >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq lua5.4 yabasic bc >/dev/null
"$root/scripts/build.sh" TNDLRUN TNDLCOMP >/dev/null

# The 32-bit peers, unpacked once; their libraries are found through LD_LIBRARY_PATH.
peers32="$TANDEL_BUILD_DIR/peers32"
fetch_32bit_peers() {
    [ -x "$peers32/usr/bin/yabasic" ] && [ -x "$peers32/usr/bin/lua5.4" ] && return 0
    local debs deb
    debs="$(mktemp -d)"
    chmod 755 "$debs"  # apt's download user writes there
    (cd "$debs" && apt-get download -qq lua5.4:i386 liblua5.4-0:i386 libreadline8:i386 \
        yabasic:i386 libwhereami0:i386 >/dev/null 2>&1)
    for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$peers32"; done
    rm -rf "$debs"
}
fetch_32bit_peers
lua32() { LD_LIBRARY_PATH="$peers32/usr/lib/i386-linux-gnu:$peers32/lib/i386-linux-gnu" "$peers32/usr/bin/lua5.4" "$@"; }
yabasic32() { LD_LIBRARY_PATH="$peers32/usr/lib/i386-linux-gnu:$peers32/lib/i386-linux-gnu" "$peers32/usr/bin/yabasic" "$@"; }

export TANDEL_PRIVATE_DISPLAY=1
# shellcheck source=../scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
start_session
work="$(mktemp -d)"
trap 'rm -rf "$work"; stop_session' EXIT

seconds_of() {  # seconds_of VARIABLE command...: runs the command, stores its CPU time, returns its exit code
    local -n into=$1
    shift
    local status=0 TIMEFORMAT='%3U %3S'
    { time "$@" >/dev/null 2>&1; } 2>"$work/cpu" || status=$?
    into=$(awk '{ print $1 + $2 }' "$work/cpu")
    return $status
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

compile() {
    (cd "$work" && "$WINE" "$TANDEL_BUILD_DIR/tools/compiler/TNDLCOMP.EXE" "$1" -o "$2" >/dev/null)
}

tandel() { "$WINE" "$TANDEL_BUILD_DIR/TNDLRUN.EXE" "$work/$1.TDC"; }

readonly interpreters=(tandel lua5.4 yabasic lua32 yabasic32)

# measure NAME TANDEL-NAME LUA-FILE BASIC-FILE: the median of each interpreter in `medians`,
# its exit code in `codes`.
declare -A medians codes
measure() {
    local name=$1 program=$2 lua=$3 basic=$4 run interpreter seconds code
    declare -A times=()
    for run in $(seq "$runs"); do
        for interpreter in "${interpreters[@]}"; do
            code=0
            case $interpreter in
                tandel) seconds_of seconds tandel "$program" || code=$? ;;
                lua5.4|lua32) seconds_of seconds "$interpreter" "$lua" || code=$? ;;
                *) seconds_of seconds "$interpreter" "$basic" || code=$? ;;
            esac
            times[$interpreter]+=" $seconds"
            codes[$name.$interpreter]=$code
        done
    done
    for interpreter in "${interpreters[@]}"; do
        # shellcheck disable=SC2086  # the list of times is split on purpose
        medians[$name.$interpreter]=$(median ${times[$interpreter]})
    done
}

# measure_alone NAME: the runtime's median for a program without twins, start-up subtracted.
measure_alone() {
    local name=$1 run seconds times=""
    for run in $(seq "$runs"); do
        seconds_of seconds tandel "$name" || true
        times+=" $seconds"
    done
    # shellcheck disable=SC2086  # the list of times is split on purpose
    printf '%-17s %7.3fs  (no twins)\n' "$name" "$(net "$(median $times)" "${medians[startup.tandel]}")"
}

# A time below 10 ms is lost in the start-up's noise: its ratio would mean nothing.
readonly resolution=0.01
ratio() { if (($(echo "$2 < $resolution" | bc -l))); then echo "-"; else echo "scale=2; $1 / $2" | bc -l; fi; }
net() { local value; value=$(echo "$1 - $2" | bc -l); if (($(echo "$value < 0" | bc -l))); then echo 0; else echo "$value"; fi; }

run_benchmarks() {
    printf 'END 0\n' >"$work/empty.tnd"
    printf 'os.exit(0)\n' >"$work/empty.lua"
    printf 'exit 0\n' >"$work/empty.bas"
    compile "$work/empty.tnd" empty.TDC
    measure startup empty "$work/empty.lua" "$work/empty.bas"

    grep -qa qemu /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null &&
        echo "note: 32-bit code runs under qemu emulation on this host: compare with the 32-bit columns."
    echo "medians of $runs runs, start-up subtracted (tandel $(printf %.2f "${medians[startup.tandel]}") s," \
        "lua32 $(printf %.2f "${medians[startup.lua32]}") s, yabasic32 $(printf %.2f "${medians[startup.yabasic32]}") s)"
    printf '%-17s %8s %8s %8s %8s %8s | %7s %7s | %7s %7s\n' program tandel lua yabasic lua32 yabas32 \
        vs-lua vs-yab vs-lua32 vs-yab32
    local program name interpreter line
    for program in "$bench"/*.tnd; do
        name="$(basename "${program%.tnd}")"
        [[ $name =~ ${TANDEL_BENCH_ONLY:-.} ]] || continue
        compile "$program" "$name.TDC"
        # Drawing has no fair twin in the peers (no window to draw in): the runtime alone.
        if [ ! -f "$bench/peers/$name.lua" ]; then
            measure_alone "$name"
            continue
        fi
        measure "$name" "$name" "$bench/peers/$name.lua" "$bench/peers/$name.bas"
        declare -A t=()
        line=$(printf '%-17s' "$name")
        for interpreter in "${interpreters[@]}"; do
            t[$interpreter]=$(net "${medians[$name.$interpreter]}" "${medians[startup.$interpreter]}")
            line+=$(printf ' %7.3fs' "${t[$interpreter]}")
            [ "${codes[$name.$interpreter]}" = "${codes[$name.tandel]}" ] ||
                echo "$name: exit code ${codes[$name.$interpreter]} under $interpreter, ${codes[$name.tandel]} under tandel" >&2
        done
        printf '%s | %6sx %6sx | %6sx %6sx\n' "$line" "$(ratio "${t[tandel]}" "${t[lua5.4]}")" \
            "$(ratio "${t[tandel]}" "${t[yabasic]}")" "$(ratio "${t[tandel]}" "${t[lua32]}")" \
            "$(ratio "${t[tandel]}" "${t[yabasic32]}")"
    done
}

# A loop of STATEMENTS statements (ten a pass) with a procedure call, string building and
# array writes, whose memory must stay flat however long it runs.
write_long_run() {
    cat >"$work/long_run.tnd" <<PROGRAM
' Ten statements a pass: a call with a local, a string rebuilt, an array element written.
DECLARE a%[99]
VAR t\$ = ""
VAR n% = 0
PROC step(k%)
  VAR u\$ = "x" + t\$
  a%[k% MOD 100] = k%
ENDPROC
WHILE n% < $(($1 / 10))
  n% = n% + 1
  t\$ = "ab" + "cd"
  step(n%)
  t\$ = t\$ + "e"
ENDWHILE
END 0
PROGRAM
}

memory_at() {
    write_long_run "$1"
    compile "$work/long_run.tnd" long_run.TDC
    local report
    report=$( { /usr/bin/time -f '%M %e' "$WINE" "$TANDEL_BUILD_DIR/TNDLRUN.EXE" "$work/long_run.TDC" >/dev/null; } 2>&1 | tail -n 1)
    printf '%-12s peak resident set %7d KiB (the runtime with its Wine loader and emulator), %s s\n' \
        "$1" "${report% *}" "${report#* }"
}

if [ "${1:-}" = --memory ]; then
    command -v /usr/bin/time >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null
    memory_at 100000
    memory_at 10000000
else
    run_benchmarks
fi
