"""Real internet servers on 127.0.0.1 for the end-to-end cases, each a child process with a
bounded lifetime that is stopped by its pid.

usage: net_servers.py start DIR KIND...   starts one server of each KIND (below) on free ports
                                          (smtps on 465), serving from and storing into DIR;
                                          writes PORTS.TXT (one port a line, in the order
                                          given) and the pid file services.pid into DIR
       net_servers.py stop DIR            stops the servers that DIR's pid file names
       net_servers.py serve KIND PORT DIR  runs one server in the foreground (what start runs)

The FTP and SMTP servers know one user, "tandel" with the password "geheim". The HTTP server
answers the paths below; anything else is a 404. The SMTP server stores every accepted message
byte for byte as DIR/mail-N.eml, its envelope as DIR/mail-N.env, and refuses any recipient
whose address starts with "refused". The silent server accepts connections and never answers.

TLS servers: smtp-starttls (requires STARTTLS before anything else), smtps (TLS from the first
byte, as mail submission on port 465), smtp-other (STARTTLS with a certificate for another
name), smtp-untrusted (STARTTLS with a self-signed certificate), smtp-injecting (answers
STARTTLS together with more lines in the clear; see serve_smtp_injecting), ftps (requires AUTH TLS and
protected data), ftps-untrusted (the same with the self-signed certificate). Their certificates
are made once in $TANDEL_BUILD_DIR/tls, with the test authority ca.pem (copied into DIR); the
good ones are for the name localhost. The SMTP servers store messages as DIR/KIND-N.eml and
.env and note every AUTH as a line "KIND tls" or "KIND clear" in DIR/auth.log.
"""
import os
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time

USER = "tandel"
PASSWORD = "geheim"
LIFETIME_SECONDS = 180
HOST = "127.0.0.1"
IMPLICIT_TLS_PORTS = {"smtps": 465}
# The certificate each TLS server shows: a name from CERTIFICATE_NAMES.
TLS_CERTIFICATES = {"smtp-starttls": "localhost", "smtps": "localhost", "smtp-other": "other",
                    "smtp-untrusted": "untrusted", "smtp-injecting": "localhost", "ftps": "localhost", "ftps-untrusted": "untrusted"}
# name: (the DNS name it is for, whether the test authority signed it)
CERTIFICATE_NAMES = {"localhost": ("localhost", True), "other": ("other.example", True),
                     "untrusted": ("localhost", False)}


def all_byte_values(count):
    return bytes(i % 256 for i in range(count))


def serve_http(port, directory, kind):
    from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            with open(os.path.join(directory, "http.log"), "a") as log:
                log.write(self.requestline + "\n")

        def send_body_head(self, length, status=200):
            self.send_response(status)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(length))
            self.send_header("Connection", "close")
            self.end_headers()

        def whole(self):  # 70,000 bytes, every byte value
            body = all_byte_values(70000)
            self.send_body_head(len(body))
            self.wfile.write(body)

        def small(self):
            self.send_body_head(5)
            self.wfile.write(b"fresh")

        def slow(self):  # the body trickles for about four seconds
            body = b"slow answer"
            self.send_body_head(len(body))
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.4)

        def short(self):  # promises 70,000 bytes, sends 1,000 and hangs up
            self.send_body_head(70000)
            self.wfile.write(all_byte_values(1000))
            self.wfile.flush()
            self.close_connection = True

        def silent(self):  # headers never come
            time.sleep(LIFETIME_SECONDS)

        def redirect(self):
            self.send_response(302)
            self.send_header("Location", "/whole")
            self.send_header("Content-Length", "0")
            self.end_headers()

        def failing(self):
            self.send_body_head(len(b"broken"), status=500)
            self.wfile.write(b"broken")

        def do_GET(self):
            answers = {"/whole": self.whole, "/small": self.small, "/slow": self.slow,
                       "/short": self.short, "/silent": self.silent, "/redirect": self.redirect,
                       "/failing": self.failing}
            answer = answers.get(self.path)
            if answer:
                answer()
            else:
                self.send_error(404)

    ThreadingHTTPServer.daemon_threads = True
    server = ThreadingHTTPServer((HOST, port), Handler)
    announce_ready(directory, kind)
    server.serve_forever()


def certificate_directory():
    return os.path.join(os.environ["TANDEL_BUILD_DIR"], "tls")


def openssl(*arguments):
    subprocess.run(["openssl"] + list(arguments), check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_certificate(directory, name):
    dns, signed = CERTIFICATE_NAMES[name]
    stem = os.path.join(directory, name)
    extensions = stem + ".ext"
    with open(extensions, "w") as ext:
        ext.write("subjectAltName=DNS:%s\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n" % dns)
    if not signed:
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", stem + ".key",
                "-out", stem + ".pem", "-days", "3650", "-subj", "/CN=" + dns,
                "-addext", "subjectAltName=DNS:" + dns)
        return
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", stem + ".key", "-out", stem + ".csr",
            "-subj", "/CN=" + dns)
    openssl("x509", "-req", "-in", stem + ".csr", "-CA", os.path.join(directory, "ca.pem"),
            "-CAkey", os.path.join(directory, "ca.key"), "-CAcreateserial", "-out", stem + ".pem",
            "-days", "3650", "-extfile", extensions)


def ensure_certificates():
    """Makes the test authority and the servers' certificates once per build directory; cases
    running side by side each make a set and keep the first that lands."""
    final = certificate_directory()
    if os.path.isdir(final):
        return final
    work = tempfile.mkdtemp(dir=os.path.dirname(final))
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", os.path.join(work, "ca.key"),
            "-out", os.path.join(work, "ca.pem"), "-days", "3650", "-subj", "/CN=Tandel Test Authority",
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    for name in CERTIFICATE_NAMES:
        make_certificate(work, name)
    try:
        os.rename(work, final)
    except OSError:
        shutil.rmtree(work)
    return final


def certificate_files(kind):
    stem = os.path.join(certificate_directory(), TLS_CERTIFICATES[kind])
    return stem + ".pem", stem + ".key"


def server_tls_context(kind):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(*certificate_files(kind))
    return context


def serve_ftp(port, directory, kind):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging

    root = os.path.join(directory, "ftproot")
    os.makedirs(root, exist_ok=True)
    logging.basicConfig(filename=os.path.join(directory, "ftp.log"), level=logging.INFO)
    authorizer = DummyAuthorizer()
    authorizer.add_user(USER, PASSWORD, root, perm="elradfmwMT")
    handler = FTPHandler
    if kind in TLS_CERTIFICATES:
        handler = TLS_FTPHandler
        handler.certfile, handler.keyfile = certificate_files(kind)
        handler.tls_control_required = True
        handler.tls_data_required = True
    handler.authorizer = authorizer
    handler.permit_foreign_addresses = False
    handler.masquerade_address = None
    server = FTPServer((HOST, port), handler)
    announce_ready(directory, kind)
    server.serve_forever()


def serve_smtp(port, directory, kind):
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult

    def authenticate(server, session, envelope, mechanism, auth_data):
        secure = server.transport.get_extra_info("ssl_object") is not None
        with open(os.path.join(directory, "auth.log"), "a") as log:
            log.write("%s %s\n" % (kind, "tls" if secure else "clear"))
        good = auth_data.login == USER.encode() and auth_data.password == PASSWORD.encode()
        return AuthResult(success=good, handled=False)

    class Store:
        count = 0

        async def handle_RCPT(self, server, session, envelope, address, options):
            if address.startswith("refused"):
                return "550 no such mailbox"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            Store.count += 1
            stem = os.path.join(directory, "%s-%d" % ("mail" if kind == "smtp" else kind, Store.count))
            with open(stem + ".eml", "wb") as message:
                message.write(envelope.original_content)
            with open(stem + ".env", "w") as facts:
                facts.write("from %s\n" % envelope.mail_from)
                for recipient in envelope.rcpt_tos:
                    facts.write("to %s\n" % recipient)
            return "250 stored"

    tls = {}
    if kind == "smtps":
        tls = {"ssl_context": server_tls_context(kind)}
    elif kind in TLS_CERTIFICATES:
        tls = {"tls_context": server_tls_context(kind), "require_starttls": True}
    controller = Controller(Store(), hostname=HOST, port=port, authenticator=authenticate,
                            auth_required=False, auth_require_tls=False, **tls)
    controller.start()
    announce_ready(directory, kind)
    signal.pause()


def serve_smtp_injecting(port, directory, kind):
    """Offers STARTTLS and answers it together with a reply line sent in the clear, which a
    client must not take for one that came under TLS; then speaks TLS. Every command line it
    receives goes to DIR/KIND.log."""
    context = server_tls_context(kind)
    listener = socket.create_server((HOST, port))
    announce_ready(directory, kind)

    def command(connection):
        line = b""
        while not line.endswith(b"\n"):
            byte = connection.recv(1)
            if not byte:
                raise ConnectionError
            line += byte
        with open(os.path.join(directory, kind + ".log"), "ab") as log:
            log.write(line)
        return line

    while True:
        connection = listener.accept()[0]
        connection.settimeout(10)
        try:
            connection.sendall(b"220 localhost\r\n")
            command(connection)
            connection.sendall(b"250-localhost\r\n250 STARTTLS\r\n")
            command(connection)
            connection.sendall(b"220 go ahead\r\n250-localhost\r\n250 AUTH LOGIN\r\n")
            connection = context.wrap_socket(connection, server_side=True)
            while True:
                command(connection)
                connection.sendall(b"334 go on\r\n")
        except (ConnectionError, OSError):
            connection.close()


def serve_silent(port, directory, kind):
    listener = socket.create_server((HOST, port))
    announce_ready(directory, kind)
    held = []
    while True:
        held.append(listener.accept()[0])


SERVERS = {"http": serve_http, "ftp": serve_ftp, "smtp": serve_smtp, "silent": serve_silent,
           "smtp-starttls": serve_smtp, "smtps": serve_smtp, "smtp-other": serve_smtp,
           "smtp-untrusted": serve_smtp, "smtp-injecting": serve_smtp_injecting, "ftps": serve_ftp,
           "ftps-untrusted": serve_ftp}


# The server has bound its port: probing it with a connection would show in its log.
def announce_ready(directory, kind):
    open(os.path.join(directory, kind + ".ready"), "w").close()


def free_port():
    with socket.socket() as probe:
        probe.bind((HOST, 0))
        return probe.getsockname()[1]


def wait_until_ready(directory, kind, process):
    for _ in range(400):
        if process.poll() is not None:
            sys.exit("net_servers: the %s server ended at once; see %s.out" % (kind, kind))
        if os.path.exists(os.path.join(directory, kind + ".ready")):
            return
        time.sleep(0.05)
    sys.exit("net_servers: the %s server never got ready" % kind)


def start(directory, kinds):
    directory = os.path.abspath(directory)
    if any(kind in TLS_CERTIFICATES for kind in kinds):
        shutil.copy(os.path.join(ensure_certificates(), "ca.pem"), directory)
    ports, pids = [], []
    for kind in kinds:
        if kind not in SERVERS:
            sys.exit("net_servers: unknown server kind " + kind)
        port = IMPLICIT_TLS_PORTS.get(kind) or free_port()
        with open(os.path.join(directory, kind + ".out"), "w") as out:
            process = subprocess.Popen([sys.executable, __file__, "serve", kind, str(port), directory],
                                       stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                       start_new_session=True)
        pids.append(process.pid)
        with open(os.path.join(directory, "services.pid"), "w") as pid_file:
            pid_file.write("".join("%d\n" % pid for pid in pids))
        wait_until_ready(directory, kind, process)
        ports.append(port)
    with open(os.path.join(directory, "PORTS.TXT"), "w", newline="\r\n") as port_file:
        port_file.write("".join("%d\n" % port for port in ports))


def stop(directory):
    stop_listed(os.path.join(directory, "services.pid"))


def stop_listed(pid_path):
    """Stops the processes a pid file names, one a line, and removes the file."""
    if not os.path.exists(pid_path):
        return
    with open(pid_path) as pid_file:
        for line in pid_file:
            try:
                os.kill(int(line), signal.SIGTERM)
            except ProcessLookupError:
                pass
    os.remove(pid_path)


def main(arguments):
    if len(arguments) >= 2 and arguments[0] == "start":
        start(arguments[1], arguments[2:])
    elif len(arguments) == 2 and arguments[0] == "stop":
        stop(arguments[1])
    elif len(arguments) == 4 and arguments[0] == "serve":
        signal.alarm(LIFETIME_SECONDS)
        SERVERS[arguments[1]](int(arguments[2]), arguments[3], arguments[1])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
