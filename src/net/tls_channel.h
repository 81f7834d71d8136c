// A TLS client channel over a connected socket, through the system's security package. The
// server's certificate is checked against the system's trusted roots and the host name before
// the channel counts as open, so no secret is sent to a server that cannot prove its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tandel {

class TlsChannel {
public:
    // Handshakes as client for `hostName` on the socket (its timeouts bound every wait) and
    // verifies the server's certificate; nothing when either fails.
    static std::unique_ptr<TlsChannel> Open(uintptr_t socket, const std::string& hostName);

    ~TlsChannel();
    TlsChannel(const TlsChannel&) = delete;
    TlsChannel& operator=(const TlsChannel&) = delete;

    // Encrypts and sends all the bytes.
    bool Send(uintptr_t socket, std::string_view plain);
    // Up to `count` decrypted bytes; empty when the server closed the channel or on failure.
    std::string Receive(uintptr_t socket, size_t count);
    // Tells the server that no more data comes, before the socket closes.
    void SendCloseAlert(uintptr_t socket);

private:
    struct State;
    explicit TlsChannel(std::unique_ptr<State> state);
    // Decrypts the records received so far into the plain text; false on a failure or the
    // server's close alert.
    bool DecryptReceived(bool& needMore);

    std::unique_ptr<State> state_;
};

}  // namespace tandel
