// The line core over Winsock. Every wait is bounded by the socket timeouts, so a silent
// server ends an operation with a failure instead of blocking the interpreter for good.
#include "net/line_connection.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "net/tls_channel.h"

namespace tandel {
namespace {

// ReadLine gives up once more than this many bytes are buffered without a line break.
constexpr size_t kLongestLine = 65536;
// A server that never ends its multi-line reply must not fill the memory: past this many
// lines the reply counts as none.
constexpr size_t kMostReplyLines = 10000;

// Created once through the function-local static in StartWinsock. WSACleanup runs at process exit,
// and only when WSAStartup succeeded.
struct WinsockSession {
    bool started = false;
    WinsockSession() {
        WSADATA data{};
        started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~WinsockSession() {
        if (started) WSACleanup();
    }
};

// Winsock takes these timeouts in milliseconds as a DWORD. A send or recv that times out returns
// an error, which Send and ReceiveFromSocket treat as a failure and close on.
void SetTimeouts(SOCKET socket, uint32_t timeoutMs) {
    const DWORD timeout = timeoutMs;
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
}

// A non-blocking connect that waits at most the timeout, then back to blocking mode.
bool ConnectWithin(SOCKET socket, const sockaddr* address, int length, uint32_t timeoutMs) {
    u_long nonBlocking = 1;
    // In non-blocking mode connect returns WSAEWOULDBLOCK at once. Winsock then reports success as
    // writable and failure in the except set.
    ioctlsocket(socket, FIONBIO, &nonBlocking);
    if (connect(socket, address, length) != 0 && WSAGetLastError() != WSAEWOULDBLOCK) return false;
    fd_set writable;
    fd_set failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket, &writable);
    FD_SET(socket, &failed);
    // For example, 15000 ms becomes 15 s and 0 µs, and 1500 ms becomes 1 s and 500000 µs.
    timeval wait{long(timeoutMs / 1000), long(timeoutMs % 1000) * 1000};
    if (select(0, nullptr, &writable, &failed, &wait) <= 0 || FD_ISSET(socket, &failed)) return false;
    u_long blocking = 0;
    // Blocking mode returns only on success, so later sends and receives block within the socket
    // timeouts. A failed socket is closed by the caller.
    ioctlsocket(socket, FIONBIO, &blocking);
    return true;
}

std::string_view Trimmed(std::string_view text) {
    // Only spaces and tabs count as blanks. An all-blank text gives an empty view.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsReplyEnd(const std::string& line, const std::string& code) {
    // A multi-line reply ends at a line with the same code followed by a space. Lines in between
    // need no code.
    return line.size() >= 4 && line.compare(0, 3, code) == 0 && line[3] == ' ';
}

bool StartsWithCode(const std::string& line) {
    return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
           std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]));
}

}  // namespace

bool SplitHostAndPort(const std::string& text, std::string& host, uint16_t& port) {
    const size_t colon = text.find(':');
    // The split is at the first colon. The host is assigned even when the port then proves
    // invalid.
    host = std::string(Trimmed(std::string_view(text).substr(0, colon)));
    if (colon == std::string::npos) return !host.empty();
    const std::string digits(Trimmed(std::string_view(text).substr(colon + 1)));
    char* end = nullptr;
    const long number = std::strtol(digits.c_str(), &end, 10);
    // For example, "srv:" fails on the empty digits, "srv:21x" fails because `end` stops at 'x',
    // and "srv:70000" fails on the range.
    if (digits.empty() || *end != '\0' || number <= 0 || number > 65535) return false;
    port = uint16_t(number);
    return !host.empty();
}

bool StartWinsock() {
    // Initialized once even with several threads. A failed WSAStartup is remembered and never
    // retried.
    static const WinsockSession session;
    return session.started;
}

LineConnection::LineConnection(uintptr_t socket, uint32_t timeoutMs) : socket_(socket) { SetTimeouts(socket_, timeoutMs); }

bool LineConnection::Ok() const { return socket_ != INVALID_SOCKET; }

std::optional<LineConnection> LineConnection::Open(const std::string& host, uint16_t port, uint32_t timeoutMs) {
    if (!StartWinsock()) return std::nullopt;
    addrinfo hints{};
    // IPv4 only. Each resolved address is tried in turn with its own full timeout, so the total
    // wait can be several timeouts.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return std::nullopt;
    std::optional<LineConnection> opened;
    for (addrinfo* entry = found; entry && !opened; entry = entry->ai_next) {
        const SOCKET socket = ::socket(entry->ai_family, entry->ai_socktype, entry->ai_protocol);
        if (socket == INVALID_SOCKET) continue;
        if (ConnectWithin(socket, entry->ai_addr, int(entry->ai_addrlen), timeoutMs)) opened = LineConnection(socket, timeoutMs);
        else closesocket(socket);
    }
    freeaddrinfo(found);
    return opened;
}

LineConnection::LineConnection(LineConnection&& other) noexcept
    : socket_(std::exchange(other.socket_, INVALID_SOCKET)),
      pending_(std::move(other.pending_)),
      tls_(std::move(other.tls_)) {}

LineConnection& LineConnection::operator=(LineConnection&& other) noexcept {
    if (this != &other) {
        // The connection held so far ends in order, with a close alert under TLS, before it takes
        // over the other one.
        Finish();
        socket_ = std::exchange(other.socket_, INVALID_SOCKET);
        pending_ = std::move(other.pending_);
        tls_ = std::move(other.tls_);
    }
    return *this;
}

LineConnection::~LineConnection() { Finish(); }

void LineConnection::Close() {
    // `pending_` survives the close, so Receive can still hand out bytes that arrived before it.
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
    socket_ = INVALID_SOCKET;
    tls_.reset();
}

void LineConnection::Finish() {
    if (tls_ && Ok()) tls_->SendCloseAlert(socket_);
    Close();
}

bool LineConnection::StartTls(const std::string& hostName) {
    // TLS starts only on an open connection that has none yet and has no buffered bytes. If any of
    // these fails, or the handshake fails, the connection closes and the result is false.
    if (Ok() && !tls_ && pending_.empty()) tls_ = TlsChannel::Open(socket_, hostName);
    if (!tls_) Close();
    return Ok();
}

bool LineConnection::Send(std::string_view bytes) {
    if (tls_) {
        if (!tls_->Send(socket_, bytes)) Close();
        return Ok();
    }
    // send may take only part of the buffer. For example, if 4096 of 10000 bytes go, the other
    // 5904 are sent next. A result of zero or an error, including a timeout, closes the
    // connection.
    while (!bytes.empty() && Ok()) {
        const int sent = send(socket_, bytes.data(), int(bytes.size()), 0);
        if (sent <= 0) {
            Close();
            return false;
        }
        bytes.remove_prefix(size_t(sent));
    }
    return Ok();
}

std::string LineConnection::Receive(size_t count) {
    // Bytes that ReadLine buffered past a reply come first. The socket is read only once they are
    // used up, so one call never mixes both sources.
    if (pending_.empty()) return ReceiveFromSocket(count);
    std::string taken = pending_.substr(0, count);
    pending_.erase(0, taken.size());
    return taken;
}

std::string LineConnection::ReceiveFromSocket(size_t count) {
    if (!Ok()) return {};
    if (tls_) {
        std::string plain = tls_->Receive(socket_, count);
        if (plain.empty()) Close();
        return plain;
    }
    std::string block(count, '\0');
    const int got = recv(socket_, block.data(), int(count), 0);
    // A result of zero means the peer closed. Closing here makes every later call return empty,
    // which is the end of the stream.
    if (got <= 0) {
        Close();
        return {};
    }
    block.resize(size_t(got));
    return block;
}

std::optional<std::string> LineConnection::ReadLine() {
    for (;;) {
        // For example, with "220 hi\r\n331 x" buffered, this gives "220 hi" and keeps "331 x" for
        // the next call.
        const size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (pending_.size() > kLongestLine) return std::nullopt;
        // From the socket: the part of a line already here must not come back as new bytes.
        const std::string block = ReceiveFromSocket(4096);
        if (block.empty()) return std::nullopt;
        pending_ += block;
    }
}

Reply LineConnection::ReadReply() {
    Reply reply;
    std::optional<std::string> line = ReadLine();
    // A first line that does not start with three digits gives no reply (code 0), and nothing more
    // is read.
    if (!line || !StartsWithCode(*line)) return reply;
    const std::string code = line->substr(0, 3);
    reply.lines.push_back(*line);
    if (line->size() >= 4 && (*line)[3] == '-') {
        do {
            line = ReadLine();
            // A reply cut off by a closed connection, or one with too many lines, counts as none.
            if (!line || reply.lines.size() >= kMostReplyLines) return Reply{};
            reply.lines.push_back(*line);
        } while (!IsReplyEnd(*line, code));
    }
    // A single line such as "220" with nothing after the digits is a complete one-line reply.
    reply.code = std::atoi(code.c_str());
    return reply;
}

Reply LineConnection::Command(std::string_view line) {
    // A line break inside would smuggle a command of its own into the dialogue (after a
    // password, say), so such a line is never sent.
    if (line.find_first_of("\r\n") != std::string_view::npos || !SendLine(line)) return Reply{};
    return ReadReply();
}

std::string LineConnection::PeerHost() const {
    sockaddr_in peer{};
    int length = sizeof peer;
    // On failure the result is an empty string, so a passive connection to it fails to resolve.
    if (getpeername(socket_, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return {};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    return text;
}

LineListener::LineListener(const LineConnection& beside) : socket_(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
    sockaddr_in address{};
    int length = sizeof address;
    // The listener binds to the local address the control connection uses, so the PORT argument
    // names an address the server already reaches.
    ok_ = socket_ != INVALID_SOCKET &&
          getsockname(beside.socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // Port 0 lets the system choose a free port, which the second getsockname reads back.
    address.sin_port = 0;
    ok_ = ok_ && bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(socket_, 1) == 0 &&
          getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    std::memcpy(address_, &address.sin_addr, sizeof address_);
    port_ = ntohs(address.sin_port);
}

LineListener::~LineListener() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
}

std::string LineListener::PortArgument() const {
    char text[32];
    // The port is split into its high and low bytes. For example, 50000 gives "195,80" (195 × 256
    // + 80).
    std::snprintf(text, sizeof text, "%u,%u,%u,%u,%u,%u", address_[0], address_[1], address_[2], address_[3],
                  unsigned(port_ >> 8), unsigned(port_ & 0xFF));
    return text;
}

std::optional<LineConnection> LineListener::Accept(uint32_t timeoutMs) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket_, &readable);
    timeval wait{long(timeoutMs / 1000), long(timeoutMs % 1000) * 1000};
    // Only one connection is accepted. It gets the same timeouts, and the destructor closes the
    // listener afterwards.
    if (select(0, &readable, nullptr, nullptr, &wait) <= 0) return std::nullopt;
    const SOCKET accepted = accept(socket_, nullptr, nullptr);
    if (accepted == INVALID_SOCKET) return std::nullopt;
    return LineConnection(accepted, timeoutMs);
}

}  // namespace tandel
