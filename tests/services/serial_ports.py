"""Serial ports COM5 and COM6 for the end-to-end cases: two socat pseudo-terminal pairs whose
near ends the Wine prefix sees as COM5 and COM6, and a peer on their far ends that follows
the program's one-byte commands. Every process has a bounded lifetime and is stopped by pid.

usage: serial_ports.py start DIR   starts the pairs and the peer (pid file serial.pid in DIR),
                                   links $WINEPREFIX/dosdevices/com5 and com6 to the near ends
       serial_ports.py stop DIR    stops them and removes the links
       serial_ports.py peer DIR    runs the peer in the foreground (what start runs)

The peer reads commands from COM5's far end and logs what it saw to DIR/peer.log:
  S  answers on COM5 with the line settings of both near ends as the terminal holds them:
     "COM5 <baud> <stop bits> <ixon|-ixon>;COM6 ...\\n" (a pseudo-terminal keeps 8 data bits
     without parity whatever it is told, so those are not reported)
  B  reads 256 bytes on COM5, logs whether they are the values 0..255 in order, answers with
     255..0
  T  writes "fuenf" on COM5 only
  X  reads 5 bytes on COM6, logs them, answers "abcdef" on COM6
  L  reads 40,192 bytes on COM6, logs their count and whether they run 0..255 over and over,
     answers "L\\n" on COM5
  Q  logs "bye" and ends
A read of data that waits more than ten seconds (of a command, a minute) logs "timeout" and
ends the peer.
"""
import os
import select
import signal
import subprocess
import sys
import termios
import time
import tty

from net_servers import stop_listed

LIFETIME_SECONDS = 120
READ_TIMEOUT_SECONDS = 10
# The program may take long to start under emulation before it sends its first command.
COMMAND_TIMEOUT_SECONDS = 60
PORTS = {"COM5": ("ttyA", "ttyB"), "COM6": ("ttyC", "ttyD")}
LONG_TEXT_LENGTH = 40192
BAUD_RATES = {getattr(termios, name): name[1:] for name in dir(termios)
              if name.startswith("B") and name[1:].isdigit()}


def path_in(directory, name):
    return os.path.join(directory, name)


def dosdevice(port):
    return os.path.join(os.environ["WINEPREFIX"], "dosdevices", port.lower())


def line_settings(path):
    descriptor = os.open(path, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        iflag, _, cflag, _, _, ospeed, _ = termios.tcgetattr(descriptor)
    finally:
        os.close(descriptor)
    return "%s %d %s" % (BAUD_RATES.get(ospeed, "?"), 2 if cflag & termios.CSTOPB else 1,
                         "ixon" if iflag & termios.IXON else "-ixon")


class Peer:
    def __init__(self, directory):
        self.directory = directory
        self.log = open(path_in(directory, "peer.log"), "a", buffering=1)
        self.ends = {}
        for port, (_, far) in PORTS.items():
            self.ends[port] = os.open(path_in(directory, far), os.O_RDWR | os.O_NOCTTY)
            tty.setraw(self.ends[port])

    def read(self, port, count, timeout=READ_TIMEOUT_SECONDS):
        data = b""
        deadline = time.monotonic() + timeout
        while len(data) < count:
            ready, _, _ = select.select([self.ends[port]], [], [], max(deadline - time.monotonic(), 0))
            if not ready:
                self.log.write("timeout on %s after %d bytes\n" % (port, len(data)))
                sys.exit(1)
            data += os.read(self.ends[port], count - len(data))
        return data

    def write(self, port, data):
        os.write(self.ends[port], data)

    def settings(self):
        report = ";".join("%s %s" % (port, line_settings(path_in(self.directory, near)))
                          for port, (near, _) in PORTS.items())
        self.write("COM5", report.encode() + b"\n")

    def bytes_both_ways(self):
        received = self.read("COM5", 256)
        self.log.write("256 values in order: %s\n" % (received == bytes(range(256))))
        self.write("COM5", bytes(reversed(range(256))))

    def text_to_com5_only(self):
        self.write("COM5", b"fuenf")

    def exchange_on_com6(self):
        self.log.write("COM6 got %s\n" % self.read("COM6", 5).decode("latin-1"))
        self.write("COM6", b"abcdef")

    def long_text(self):
        received = self.read("COM6", LONG_TEXT_LENGTH)
        expected = bytes(i % 256 for i in range(LONG_TEXT_LENGTH))
        self.log.write("long text: %d bytes, in order: %s\n" % (len(received), received == expected))
        self.write("COM5", b"L\n")

    def serve(self):
        commands = {b"S": self.settings, b"B": self.bytes_both_ways, b"T": self.text_to_com5_only,
                    b"X": self.exchange_on_com6, b"L": self.long_text}
        while True:
            command = self.read("COM5", 1, COMMAND_TIMEOUT_SECONDS)
            if command == b"Q":
                self.log.write("bye\n")
                return
            if command not in commands:
                self.log.write("unknown command %r\n" % command)
                return
            commands[command]()


def wait_for_links(directory):
    names = [path_in(directory, name) for pair in PORTS.values() for name in pair]
    for _ in range(200):
        if all(os.path.exists(name) for name in names):
            return
        time.sleep(0.05)
    sys.exit("serial_ports: socat never made its pseudo-terminals")


def start(directory):
    directory = os.path.abspath(directory)
    pids = []
    for near, far in PORTS.values():
        process = subprocess.Popen(["timeout", str(LIFETIME_SECONDS), "socat",
                                    "pty,raw,echo=0,link=" + path_in(directory, near),
                                    "pty,raw,echo=0,link=" + path_in(directory, far)],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        pids.append(process.pid)
    wait_for_links(directory)
    for port, (near, _) in PORTS.items():
        if os.path.lexists(dosdevice(port)):
            os.remove(dosdevice(port))
        os.symlink(path_in(directory, near), dosdevice(port))
    with open(path_in(directory, "peer.out"), "w") as out:
        peer = subprocess.Popen([sys.executable, __file__, "peer", directory], stdin=subprocess.DEVNULL,
                                stdout=out, stderr=out, start_new_session=True)
    pids.append(peer.pid)
    with open(path_in(directory, "serial.pid"), "w") as pid_file:
        pid_file.write("".join("%d\n" % pid for pid in pids))


def stop(directory):
    stop_listed(path_in(directory, "serial.pid"))
    for port in PORTS:
        if os.path.islink(dosdevice(port)):
            os.remove(dosdevice(port))


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "start":
        start(arguments[1])
    elif len(arguments) == 2 and arguments[0] == "stop":
        stop(arguments[1])
    elif len(arguments) == 2 and arguments[0] == "peer":
        signal.alarm(LIFETIME_SECONDS)
        Peer(arguments[1]).serve()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
