#!/bin/bash
# A PostgreSQL server for the ODBC cases: a private cluster in the build tree, run as the user
# postgres, listening on a free port of 127.0.0.1 only, with a bounded lifetime.
#
# usage: postgresql_cluster.sh start DIR   creates the cluster in DIR/data, starts the server
#                                          and writes its port to DIR/port and its pid to DIR/pid
#        postgresql_cluster.sh stop DIR    stops that server by its pid
# ctest starts it once for every case that needs it (the fixture "postgresql", tests/CMakeLists.txt).
set -euo pipefail
readonly lifetime_seconds=2700

fail() {
    echo "postgresql_cluster: $*" >&2
    exit 1
}

server_bin() {
    local bin
    for bin in /usr/lib/postgresql/*/bin; do
        [[ -x $bin/postgres ]] && { printf '%s' "$bin"; return 0; }
    done
    fail "no PostgreSQL server installed (scripts/setup.sh)"
}

as_postgres() { setpriv --reuid postgres --regid postgres --clear-groups -- "$@"; }

free_port() {
    /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

stop() {
    local dir=$1 pid try
    [[ -f $dir/pid ]] || return 0
    pid=$(<"$dir/pid")
    rm -f "$dir/pid" "$dir/port"
    # timeout hands the signal on: SIGINT is the server's fast shutdown.
    kill -INT "$pid" 2>/dev/null || return 0
    for try in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "the server (pid $pid) did not stop"
}

start() {
    local dir=$1 bin port try
    bin=$(server_bin)
    stop "$dir"
    rm -rf "$dir"
    mkdir -p "$dir"
    chown postgres: "$dir"
    as_postgres "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
        fail "initdb failed: $(cat "$dir/initdb.log")"
    port=$(free_port)
    setsid timeout -s INT "$lifetime_seconds" setpriv --reuid postgres --regid postgres --clear-groups -- \
        "$bin/postgres" -D "$dir/data" -p "$port" -c listen_addresses=127.0.0.1 -c unix_socket_directories= \
        >"$dir/server.log" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    for try in $(seq 150); do
        if "$bin/pg_isready" -q -h 127.0.0.1 -p "$port"; then
            echo "$port" >"$dir/port"
            return 0
        fi
        sleep 0.2
    done
    stop "$dir"
    fail "the server did not start: $(cat "$dir/server.log")"
}

case ${1:-} in
    start) start "${2:?}" ;;
    stop) stop "${2:?}" ;;
    *) fail "usage: postgresql_cluster.sh start|stop DIR" ;;
esac
