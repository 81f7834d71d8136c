#!/bin/bash
# Runs one end-to-end case (tests/e2e/<area>/<name>.tcase, format in docs/transcripts.md) under Wine.
#
# usage: run_e2e.sh --runtime TNDLRUN.EXE --driver TNDLTEST.EXE [--writer TNDLCOMP.EXE]
#                   [--build-dir DIR] CASE.tcase
# Expected pictures of the case's picture steps are the files CASE.<name>.bmp beside it; with
# TANDEL_UPDATE_PICTURES=1 the run writes its captures there instead of comparing them.
# Wine comes from scripts/wine-env.sh (its prefix lives in $TANDEL_BUILD_DIR, by default the
# --build-dir; under ctest that of the case's Wine slot); the display and a warm wineserver
# from the caller (scripts/wine-session.sh).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly repo
readonly default_time_limit=20

fail() {
    echo "run_e2e: $*" >&2
    exit 1
}

runtime='' driver='' writer='' build_dir='' case_file=''
while (($#)); do
    case $1 in
        --runtime) runtime=$2; shift 2 ;;
        --driver) driver=$2; shift 2 ;;
        --writer) writer=$2; shift 2 ;;
        --build-dir) build_dir=$2; shift 2 ;;
        -*) fail "unknown option $1" ;;
        *) case_file=$1; shift ;;
    esac
done
[[ -f $runtime && -f $driver && -f $case_file ]] ||
    fail "usage: run_e2e.sh --runtime EXE --driver EXE [--writer EXE] [--build-dir DIR] CASE.tcase"

export TANDEL_BUILD_DIR=${TANDEL_BUILD_DIR:-$build_dir}
# Setup, check and cleanup sections reach the repository's fixtures (tests/services) through it.
export TANDEL_SOURCE_DIR=$repo
[[ -n $TANDEL_BUILD_DIR ]] || fail "neither TANDEL_BUILD_DIR nor --build-dir is set"
# shellcheck source=../scripts/wine-env.sh
source "$repo/scripts/wine-env.sh"
[[ -n ${DISPLAY:-} ]] || fail "no DISPLAY: run the tests through scripts/test.sh (scripts/wine-session.sh)"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tandel-e2e.XXXXXX")
readonly work=$scratch/work      # the runtime's working directory: only the case's files
readonly driver_files=$scratch/driver
readonly pictures=$driver_files/pictures  # NAME.bmp expected, NAME.actual.bmp captured
mkdir -p "$work" "$driver_files" "$pictures"
keep_scratch_on_failure() {
    local status=$?
    run_cleanup_section || status=1
    stop_printer || status=1
    drop_database || status=1
    if ((status == 0)); then rm -rf "$scratch"; else echo "run_e2e: files kept in $scratch" >&2; fi
    exit "$status"
}
trap keep_scratch_on_failure EXIT

# Wine's drive Z: is the Unix root.
windows_path() {
    local unix
    unix=$(realpath "$1")
    printf 'Z:%s' "${unix//\//\\}"
}

# The only place that knows the program writer's command line (tools/compiler, docs/program-writer.md).
# usage: run_program_writer SOURCE FORM OUTPUT [RUNTIME-TO-APPEND-TO]
run_program_writer() {
    [[ -n $writer ]] || fail "the case compiles a source, but no program writer was given (--writer)"
    local arguments=("$1" -o "$3" --form "$2")
    [[ -z ${4:-} ]] || arguments+=(--append-to "$(windows_path "$4")")
    local output
    if ! output=$(cd "$work" && timeout 60 "$WINE" "$writer" "${arguments[@]}" 2>&1); then
        fail "the program writer failed on $1:"$'\n'"$output"
    fi
}

# --- Reading the case -------------------------------------------------------------------------
sources=() forms=()  # compiled in order; the first is "the program"
first_program=''     # the first compiled or hex-given program file
run_mode='' run_arguments=() time_limit=$default_time_limit
with_printer=false
odbc_section_seen=false
odbc_servers=()      # words of the odbc section: the servers the case needs beside SQLite
description_seen=false

# A plain file name, so that every file stays inside the scratch directory.
checked_file_name() {
    [[ $1 =~ ^[A-Za-z0-9_][A-Za-z0-9._-]*$ ]] || fail "$case_file: bad file name '$1'"
    printf '%s' "$1"
}

# Splits a run line into arguments as a shell would for quoted words, without expanding anything.
split_arguments() {
    local -n into=$1
    # shellcheck disable=SC2034  # filled through the name reference
    mapfile -d '' into < <(printf '%s' "$2" | xargs -r printf '%s\0')
}

# Where the lines of the current section go; "" for one-line sections.
section_target=

start_section() {
    local kind=$1 rest=$2 name words
    read -r -a words <<<"$rest"
    section_target=
    case $kind in
        source)
            name=$(checked_file_name "${words[0]:-}")
            local form=${words[1]:-plain}
            [[ $form =~ ^(plain|F|G)$ ]] || fail "$case_file: form of $name must be plain, F or G"
            sources+=("$name") forms+=("$form")
            [[ -n $first_program ]] || first_program=${name%.*}.TDC
            section_target=$work/$name ;;
        file)
            name=$(checked_file_name "${words[0]:-}")
            section_target=$work/$name ;;
        hex)
            name=$(checked_file_name "${words[0]:-}")
            [[ -n $first_program ]] || first_program=$name
            section_target=$driver_files/hex.$name ;;
        run)
            run_mode=${words[0]:-}
            [[ $run_mode =~ ^(program|bare|appended)$ ]] || fail "$case_file: run wants program, bare or appended"
            split_arguments run_arguments "${rest#"$run_mode"}" ;;
        printer) with_printer=true ;;
        odbc)
            odbc_section_seen=true
            odbc_servers=("${words[@]}")
            [[ ${#odbc_servers[@]} -eq 0 || ${odbc_servers[*]} == postgresql ]] ||
                fail "$case_file: the odbc section knows only the server postgresql" ;;
        time-limit)
            time_limit=${words[0]:-}
            [[ $time_limit =~ ^[1-9][0-9]*$ ]] || fail "$case_file: time-limit wants whole seconds" ;;
        answers) section_target=$driver_files/answers ;;
        transcript) section_target=$driver_files/expected ;;
        expect-file)
            name=$(checked_file_name "${words[0]:-}")
            section_target=$driver_files/expect-file.$name ;;
        expect-hex)
            name=$(checked_file_name "${words[0]:-}")
            section_target=$driver_files/expect-hex.$name ;;
        environment) section_target=$driver_files/environment ;;
        setup) section_target=$driver_files/setup ;;
        check) section_target=$driver_files/check ;;
        cleanup) section_target=$driver_files/cleanup ;;
        *) fail "$case_file: unknown section '=== $kind'" ;;
    esac
    if [[ -n $section_target ]]; then
        [[ ! -e $section_target ]] || fail "$case_file: section '=== $kind $rest' given twice"
        : >"$section_target"
    fi
}

# Blank lines at the end of a section only separate it from the next one.
drop_trailing_blank_lines() {
    local file=$1 text
    text=$(<"$file")
    if [[ -z $text ]]; then : >"$file"; else printf '%s\n' "$text" >"$file"; fi
}

read_case() {
    local line in_sections=false
    while IFS= read -r line || [[ -n $line ]]; do
        if [[ $line =~ ^===\ ([a-z-]+)\ *(.*)$ ]]; then
            [[ -z $section_target ]] || drop_trailing_blank_lines "$section_target"
            in_sections=true
            start_section "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        elif ! $in_sections; then
            [[ $line =~ ^#\ *[^\ ] ]] && description_seen=true
            [[ $line =~ ^(#.*)?$ ]] || fail "$case_file: only comments may precede the first section"
        elif [[ -n $section_target ]]; then
            printf '%s\n' "$line" >>"$section_target"
        elif [[ -n $line ]]; then
            fail "$case_file: text after a one-line section: $line"
        fi
    done <"$case_file"
    [[ -z $section_target ]] || drop_trailing_blank_lines "$section_target"
    $description_seen || fail "$case_file: the case must open with a comment saying what it pins"
    [[ -f $driver_files/expected ]] || fail "$case_file: no '=== transcript' section"
}

# Hex bytes, blank-separated, "#" starting a comment. usage: bytes_of_hex HEX-SECTION OUTPUT
bytes_of_hex() {
    local digits
    digits=$(sed 's/#.*//' "$1" | tr -d ' \t\r\n')
    [[ $digits =~ ^([0-9A-Fa-f]{2})*$ ]] || fail "$case_file: ${1##*/} holds no whole hex bytes"
    printf '%s' "$digits" | perl -ne 'print pack("H*", $_)' >"$2"
}

write_hex_files() {
    local hex
    for hex in "$driver_files"/hex.*; do
        [[ -e $hex ]] || continue
        bytes_of_hex "$hex" "$work/${hex##*/hex.}"
    done
}

# A setup or check section: shell commands run in the runtime's working directory, with
# Wine's environment; a failing command fails the case.
run_shell_section() {
    local section=$driver_files/$1 output
    [[ -f $section ]] || return 0
    if ! output=$(cd "$work" && bash -euo pipefail "$section" 2>&1); then
        fail "the $1 section failed:"$'\n'"$output"
    fi
    [[ -z $output ]] || printf '%s\n' "$output" >&2
}

# The cleanup section runs however the case ended (from the exit trap), so that what setup
# changed outside the scratch directory, such as the prefix's registry, is put back.
run_cleanup_section() {
    local section=$driver_files/cleanup
    [[ -f $section ]] || return 0
    if ! (cd "$work" && bash -euo pipefail "$section") >&2; then
        echo "run_e2e: the cleanup section failed" >&2
        return 1
    fi
}

# --- The printer -----------------------------------------------------------------------------
# A case with a printer section prints on a PDF queue of a private cupsd (tests/print_queue.sh);
# its PDFs land in the folder "printed" of the working directory, for the check section.
readonly printer_dir=$TANDEL_BUILD_DIR/printer
printer_started=false

start_printer() {
    $with_printer || return 0
    local setting
    setting=$("$repo/tests/print_queue.sh" start "$printer_dir" "$work/printed") ||
        fail "the print queue did not start"
    printer_started=true
    export "${setting?}"
}

wait_until_printed() {
    $printer_started || return 0
    "$repo/tests/print_queue.sh" wait "$printer_dir"
}

stop_printer() {
    $printer_started || return 0
    "$repo/tests/print_queue.sh" stop "$printer_dir"
}

# --- ODBC ------------------------------------------------------------------------------------
# A case with an odbc section reaches the 32-bit driver manager through Wine with drivers of
# its own (ODBCSYSINI, ODBCINI), never /etc's. "odbc postgresql" also gets a fresh database on
# the cluster that ctest's fixture "postgresql" started (tests/postgresql_cluster.sh), named
# in PGHOST, PGPORT, PGUSER, PGDATABASE for psql and in TANDEL_POSTGRESQL for the program.
readonly odbc_drivers=/usr/lib/i386-linux-gnu/odbc
database_created=false

write_odbc_configuration() {
    local dir=$driver_files/odbc
    mkdir -p "$dir"
    cat >"$dir/odbcinst.ini" <<INI
[SQLite3]
Driver=$odbc_drivers/libsqlite3odbc.so

[PostgreSQL]
Driver=$odbc_drivers/psqlodbca.so
INI
    : >"$dir/odbc.ini"
    export ODBCSYSINI=$dir ODBCINI=$dir/odbc.ini
}

create_database() {
    local port_file=$build_dir/postgresql/port
    [[ -f $port_file ]] || fail "no PostgreSQL server: run the case through ctest (fixture postgresql)"
    export PGHOST=127.0.0.1 PGUSER=postgres PGPORT PGDATABASE
    PGPORT=$(<"$port_file")
    PGDATABASE=tandel_$(basename "$scratch" | tr -c 'A-Za-z0-9\n' _ | tr 'A-Z' 'a-z')
    createdb "$PGDATABASE" || fail "createdb $PGDATABASE failed"
    database_created=true
    export TANDEL_POSTGRESQL="DRIVER=PostgreSQL;Server=$PGHOST;Port=$PGPORT;Database=$PGDATABASE;UID=$PGUSER;ConnSettings=SET client_encoding TO 'WIN1252'"
}

start_odbc() {
    $odbc_section_seen || return 0
    write_odbc_configuration
    ((${#odbc_servers[@]} == 0)) || create_database
}

drop_database() {
    $database_created || return 0
    dropdb --if-exists "$PGDATABASE"
}

# --- Preparing and running -------------------------------------------------------------------
compile_sources() {
    local i
    for i in "${!sources[@]}"; do
        run_program_writer "${sources[i]}" "${forms[i]}" "${sources[i]%.*}.TDC"
    done
}

# Fills the named array with the executable and its arguments, as the case's run line says.
choose_command() {
    local -n chosen=$1
    case ${run_mode:-program} in
        bare) chosen=("$(windows_path "$runtime")") ;;
        program)
            [[ -n $first_program ]] || fail "$case_file: 'run program' needs a source or hex program"
            chosen=("$(windows_path "$runtime")" "$first_program") ;;
        appended)
            ((${#sources[@]})) || fail "$case_file: 'run appended' needs a source"
            local appended=${sources[0]%.*}.EXE
            run_program_writer "${sources[0]}" "${forms[0]}" "$appended" "$runtime"
            chosen=("$(windows_path "$work/$appended")") ;;
    esac
    chosen+=("${run_arguments[@]}")
}

updating_pictures() { [[ ${TANDEL_UPDATE_PICTURES:-0} == 1 ]]; }

# CASE.<name>.bmp beside the case becomes pictures/<name>.bmp.
copy_expected_pictures() {
    local picture name
    for picture in "${case_file%.tcase}".*.bmp; do
        [[ -e $picture ]] || continue
        name=${picture#"${case_file%.tcase}".}
        cp "$picture" "$pictures/$name"
    done
}

# After an updating run: each capture the driver wrote as expected goes back beside the case.
store_updated_pictures() {
    local picture name
    for picture in "$pictures"/*.bmp; do
        [[ -e $picture && $picture != *.actual.bmp ]] || continue
        name=${picture##*/}
        cp "$picture" "${case_file%.tcase}.$name"
        echo "run_e2e: wrote ${case_file%.tcase}.$name" >&2
    done
}

# The environment section's NAME=VALUE lines, "$WORK" in a value standing for the scratch
# directory. They go on the driver's wine command, whose Unix environment the runtime inherits:
# the variables a Unix library of Wine reads (HOME for ALSA) reach nothing when set later.
case_environment() {
    local -n into=$1
    local line
    into=()
    [[ -f $driver_files/environment ]] || return 0
    while IFS= read -r line; do
        [[ $line =~ ^[A-Za-z_][A-Za-z0-9_]*= ]] || fail "$case_file: environment lines are NAME=VALUE"
        into+=("${line//\$WORK/$work}")
    done <"$driver_files/environment"
}

run_driver() {
    local command_line environment
    choose_command command_line
    case_environment environment
    [[ -f $driver_files/answers ]] || : >"$driver_files/answers"
    local picture_options=(--pictures "$(windows_path "$pictures")")
    if updating_pictures; then picture_options+=(--update-pictures); fi
    local status=0
    (cd "$work" && env "${environment[@]}" timeout $((time_limit + 30)) "$WINE" "$driver" \
        --script "$(windows_path "$driver_files/answers")" \
        --out "$(windows_path "$driver_files")\\actual" \
        "${picture_options[@]}" \
        --time-limit "$time_limit" -- "${command_line[@]}") || status=$?
    ((status == 0)) || fail "TNDLTEST ended with status $status"
    if updating_pictures; then store_updated_pictures; fi
}

compare_transcripts() {
    if ! diff -u --label "expected ($case_file)" --label actual "$driver_files/expected" "$driver_files/actual"; then
        fail "the transcript differs from the expected one"
    fi
}

# Each line of an expect-file section is a glob pattern (*, ?, [...]) for the same line of the
# file the run left, so that dates and times can be left open; CR before LF is ignored.
compare_expected_files() {
    local expected name actual_lines expected_lines i
    for expected in "$driver_files"/expect-file.*; do
        [[ -e $expected ]] || continue
        name=${expected##*/expect-file.}
        [[ -f $work/$name ]] || fail "the run left no file $name"
        mapfile -t actual_lines < <(tr -d '\r' <"$work/$name")
        mapfile -t expected_lines <"$expected"
        for i in "${!expected_lines[@]}"; do
            # shellcheck disable=SC2053  # the expected line is a pattern on purpose
            [[ ${actual_lines[i]-} == ${expected_lines[i]} ]] ||
                fail "$name line $((i + 1)): '${actual_lines[i]-}' does not match '${expected_lines[i]}'"
        done
        ((${#actual_lines[@]} == ${#expected_lines[@]})) ||
            fail "$name has ${#actual_lines[@]} lines, expected ${#expected_lines[@]}"
    done
}

# Each expect-hex section gives the file the run must leave, byte for byte.
compare_expected_hex_files() {
    local expected name
    for expected in "$driver_files"/expect-hex.*; do
        [[ -e $expected ]] || continue
        name=${expected##*/expect-hex.}
        [[ -f $work/$name ]] || fail "the run left no file $name"
        bytes_of_hex "$expected" "$driver_files/expected-bytes.$name"
        if ! cmp "$driver_files/expected-bytes.$name" "$work/$name" >&2; then
            echo "expected: $(od -An -tx1 "$driver_files/expected-bytes.$name" | tr -s ' \n' ' ')" >&2
            echo "actual:   $(od -An -tx1 "$work/$name" | tr -s ' \n' ' ')" >&2
            fail "$name differs from its expect-hex section"
        fi
    done
}

read_case
write_hex_files
copy_expected_pictures
compile_sources
start_printer
start_odbc
run_shell_section setup
run_driver
compare_transcripts
compare_expected_files
compare_expected_hex_files
wait_until_printed
run_shell_section check
