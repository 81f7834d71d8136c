// An FTP control connection over the line core, with data connections in passive or active
// mode for listings and file transfers. A server that knows AUTH TLS gets the login and all
// data through TLS.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/line_connection.h"

namespace tandel {

struct FtpLogin {
    std::string host;
    uint16_t port = 21;
    std::string user;
    std::string password;
    uint32_t timeoutMs = 15000;
};

class FtpSession {
public:
    // Opens the control connection, secures it when the server can, and logs in; nothing when
    // any of it fails. `reply` receives the last reply either way.
    static std::optional<FtpSession> Open(const FtpLogin& login, Reply& reply);

    Reply Command(std::string_view line) { return control_.Command(line); }

    // Sends `command` over a new data connection and hands each received block to `sink`;
    // the final reply of the command, code 0 when the transfer itself failed.
    Reply Receive(std::string_view command, bool passive, const std::function<bool(std::string_view)>& sink);
    // Sends `command` and then `bytes` over a new data connection.
    Reply Send(std::string_view command, bool passive, std::string_view bytes);

private:
    FtpSession(LineConnection control, const FtpLogin& login)
        : control_(std::move(control)), hostName_(login.host), timeoutMs_(login.timeoutMs) {}

    // The data connection: opened before the command in passive mode, accepted after it in
    // active mode, and secured like the control connection. `preliminary` receives the
    // command's first reply.
    std::optional<LineConnection> OpenData(std::string_view command, bool passive, Reply& preliminary);
    std::optional<LineConnection> ConnectData(std::string_view command, bool passive, Reply& preliminary);

    LineConnection control_;
    std::string hostName_;
    uint32_t timeoutMs_;
};

}  // namespace tandel
