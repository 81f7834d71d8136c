// The line core of the mail and file-transfer clients: a TCP connection over Winsock with
// bounded waits, that sends command lines and reads numbered replies (one line, or several
// joined by "NNN-" continuation lines).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

class TlsChannel;

struct Reply {
    int code = 0;               // 0 when no reply came
    std::vector<std::string> lines;  // every line of the reply, without the line break
    std::string LastLine() const { return lines.empty() ? std::string() : lines.back(); }
    bool Positive() const { return code >= 200 && code < 400; }
};

class LineConnection {
public:
    // Connects to host:port (names resolve through the system), waiting at most `timeoutMs`
    // for the connection and for each later send and receive.
    static std::optional<LineConnection> Open(const std::string& host, uint16_t port, uint32_t timeoutMs);

    LineConnection(LineConnection&& other) noexcept;
    LineConnection& operator=(LineConnection&& other) noexcept;
    LineConnection(const LineConnection&) = delete;
    LineConnection& operator=(const LineConnection&) = delete;
    ~LineConnection();

    bool Send(std::string_view bytes);
    bool SendLine(std::string_view line) { return Send(std::string(line) + "\r\n"); }
    Reply ReadReply();
    // A command line and its reply; no reply (code 0) for a line that holds a line break.
    Reply Command(std::string_view line);
    // Up to `count` bytes as they arrive; empty at the end of the stream or on failure.
    std::string Receive(size_t count);
    bool Ok() const;
    // From here on every byte goes through TLS with a server that proved to be `hostName`; on a
    // failure the connection closes. Bytes that came in the clear and were not read yet make it
    // fail: they would pass for protected ones.
    bool StartTls(const std::string& hostName);
    bool Secure() const { return tls_ != nullptr; }
    // The server's numeric address, where the data connections of a passive transfer go.
    std::string PeerHost() const;

private:
    friend class LineListener;
    LineConnection(uintptr_t socket, uint32_t timeoutMs);
    std::optional<std::string> ReadLine();
    // Up to `count` bytes from the socket itself, past what is pending.
    std::string ReceiveFromSocket(size_t count);
    // Ends the connection at once, after a failure.
    void Close();
    // Ends the connection in order: the server learns that no more data comes.
    void Finish();

    uintptr_t socket_;
    std::string pending_;
    std::unique_ptr<TlsChannel> tls_;
};

// A listening socket on the local address of a connection, for a data connection that the
// server opens (an active transfer).
class LineListener {
public:
    explicit LineListener(const LineConnection& beside);
    ~LineListener();
    LineListener(const LineListener&) = delete;
    LineListener& operator=(const LineListener&) = delete;

    bool Ok() const { return ok_; }
    // "h1,h2,h3,h4,p1,p2": the address and port as a PORT command names them.
    std::string PortArgument() const;
    // The server's connection, waiting at most `timeoutMs`.
    std::optional<LineConnection> Accept(uint32_t timeoutMs);

private:
    uintptr_t socket_;
    uint8_t address_[4] = {};
    uint16_t port_ = 0;
    bool ok_ = false;
};

// "host" or "host:port", both parts trimmed; false when the host is empty or the port is not
// a number from 1 to 65535. Without a port, `port` keeps its default.
bool SplitHostAndPort(const std::string& text, std::string& host, uint16_t& port);

// Makes sure Winsock is started, once for the process.
bool StartWinsock();

}  // namespace tandel
