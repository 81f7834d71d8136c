#!/bin/bash
# A real printer for the print cases: a private cupsd on a Unix socket (no network) with one
# PDF queue as the default printer, writing its PDFs into a folder of the caller's choice.
#
# usage: print_queue.sh start DIR OUT   starts cupsd in DIR (the PDFs go to OUT) and prints
#                                       "CUPS_SERVER=DIR/cups.sock", the setting Wine needs
#        print_queue.sh wait DIR        waits until the queue has written every job
#        print_queue.sh stop DIR        stops that cupsd by its pid and removes the queue
# cups-pdf reads its output folder from /etc/cups/cups-pdf-<queue>.conf, a machine-wide file:
# cases sharing a build directory hold the ctest lock "printer" (tests/CMakeLists.txt).
set -euo pipefail
readonly queue=TandelPDF
readonly queue_config=/etc/cups/cups-pdf-$queue.conf

fail() {
    echo "print_queue: $*" >&2
    exit 1
}

# The filters run as an unprivileged user and must reach the spool and the queue's PPD, which a
# build directory below a private folder (mktemp's mode 0700) would hide: the server's own files
# live in a folder of their own under /tmp, open to everyone for reading.
write_configuration() {
    local dir=$1 root=$2
    mkdir -p "$root"/{spool,cache,state,log,ppd}
    cat >"$root/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
    cat >"$root/cups-files.conf" <<CONF
ServerRoot $root
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/spool
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
SystemGroup root
CONF
}

# cupsd answers once its socket accepts requests.
wait_for_server() {
    local try
    for try in $(seq 100); do
        lpstat -r 2>/dev/null | grep -q "is running" && return 0
        sleep 0.1
    done
    fail "cupsd did not start; its log: $(cat "$(<"$1/cups-root")/log/error_log" 2>/dev/null)"
}

start() {
    local dir=$1 out=$2 root
    [[ ! -e $dir/cupsd.pid ]] || stop "$dir"
    mkdir -p "$dir"
    # A new server folder each time: jobs an earlier run left in a spool would be printed again.
    root=$(mktemp -d /tmp/tandel-cups.XXXXXX)
    chmod 755 "$root"
    echo "$root" >"$dir/cups-root"
    write_configuration "$dir" "$root"
    mkdir -p "$out"
    printf 'Out %s\nLabel 0\n' "$(realpath "$out")" >"$queue_config"
    export CUPS_SERVER=$dir/cups.sock
    rm -f "$CUPS_SERVER"
    cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/cupsd.pid"
    wait_for_server "$dir"
    local said
    # lpadmin warns that PPD drivers are deprecated: shown only when it fails.
    said=$(lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>&1) ||
        fail "lpadmin: $said"
    lpadmin -d "$queue"
    echo "CUPS_SERVER=$CUPS_SERVER"
}

# The queue writes its PDFs after the printing program has ended.
wait_until_printed() {
    local dir=$1 try
    export CUPS_SERVER=$dir/cups.sock
    for try in $(seq 300); do
        [[ -z $(lpstat -o 2>/dev/null) ]] && return 0
        sleep 0.1
    done
    fail "jobs still waiting after 30 seconds: $(lpstat -o)"
}

stop() {
    local dir=$1 pid
    [[ -f $dir/cupsd.pid ]] || return 0
    pid=$(<"$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    rm -f "$dir/cupsd.pid" "$dir/cups.sock" "$queue_config"
    if [[ -f $dir/cups-root ]]; then rm -rf "$(<"$dir/cups-root")" "$dir/cups-root"; fi
}

case ${1:-} in
    start) (($# == 3)) || fail "usage: print_queue.sh start DIR OUT"; start "$2" "$3" ;;
    wait) (($# == 2)) || fail "usage: print_queue.sh wait DIR"; wait_until_printed "$2" ;;
    stop) (($# == 2)) || fail "usage: print_queue.sh stop DIR"; stop "$2" ;;
    *) fail "usage: print_queue.sh start DIR OUT | stop DIR" ;;
esac
