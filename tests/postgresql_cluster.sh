#!/bin/bash
# A PostgreSQL server for the ODBC cases: a private cluster, run as the user postgres, listening
# on a free port of 127.0.0.1 only, with a bounded lifetime. Its files lie in a folder of their
# own under /tmp, since the user postgres may not reach into the build tree (a checkout below a
# private folder).
#
# usage: postgresql_cluster.sh start DIR   creates the cluster, starts the server and writes its
#                                          port to DIR/port, its pid to DIR/pid and the cluster's
#                                          folder to DIR/cluster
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

remove_cluster() {
    local dir=$1
    [[ -f $dir/cluster ]] || return 0
    rm -rf "$(<"$dir/cluster")"
    rm -f "$dir/cluster"
}

start() {
    local dir=$1 bin port try cluster
    bin=$(server_bin)
    stop "$dir"
    remove_cluster "$dir"
    rm -rf "$dir"
    mkdir -p "$dir"
    cluster=$(mktemp -d /tmp/tandel-postgresql.XXXXXX)
    echo "$cluster" >"$dir/cluster"
    chown postgres: "$cluster"
    as_postgres "$bin/initdb" -D "$cluster/data" -U postgres --auth=trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
        fail "initdb failed: $(cat "$dir/initdb.log")"
    port=$(free_port)
    setsid timeout -s INT "$lifetime_seconds" setpriv --reuid postgres --regid postgres --clear-groups -- \
        "$bin/postgres" -D "$cluster/data" -p "$port" -c listen_addresses=127.0.0.1 -c unix_socket_directories= \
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
    stop) stop "${2:?}" && remove_cluster "${2:?}" ;;
    *) fail "usage: postgresql_cluster.sh start|stop DIR" ;;
esac
