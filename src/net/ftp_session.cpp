// An FTP control connection with its data connections.
#include "net/ftp_session.h"

#include <cstdio>

namespace tandel {
namespace {

constexpr int kServiceReady = 220;
constexpr int kLoggedIn = 230;
constexpr int kPasswordNeeded = 331;
constexpr int kEnteringPassive = 227;
constexpr int kSecurityAccepted = 234;
constexpr size_t kBlockSize = 32768;

bool IsPreliminary(const Reply& reply) { return reply.code == 125 || reply.code == 150; }

// "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)": the port. The address is not taken from
// the reply: data goes to the host of the control connection only.
std::optional<uint16_t> PassivePort(const Reply& reply) {
    const std::string line = reply.LastLine();
    const size_t open = line.find('(');
    unsigned parts[6] = {};
    if (open == std::string::npos ||
        std::sscanf(line.c_str() + open + 1, "%u,%u,%u,%u,%u,%u", &parts[0], &parts[1], &parts[2], &parts[3],
                    &parts[4], &parts[5]) != 6 ||
        parts[4] > 255 || parts[5] > 255)
        return std::nullopt;
    return uint16_t(parts[4] * 256 + parts[5]);
}

// AUTH TLS before the login. A server that does not know the command (a 5xx answer) is
// talked to in the clear; any other refusal or a failed handshake ends the connection.
bool Secure(LineConnection& control, const std::string& hostName, Reply& reply) {
    reply = control.Command("AUTH TLS");
    if (reply.code >= 500 && reply.code < 600) return true;
    return reply.code == kSecurityAccepted && control.StartTls(hostName);
}

// After a secured login the data connections are protected too (a buffer size of 0, as TLS
// needs none).
bool ProtectData(LineConnection& control, Reply& reply) {
    if (!control.Secure()) return true;
    reply = control.Command("PBSZ 0");
    if (!reply.Positive()) return false;
    reply = control.Command("PROT P");
    return reply.Positive();
}

}  // namespace

std::optional<FtpSession> FtpSession::Open(const FtpLogin& login, Reply& reply) {
    std::optional<LineConnection> control = LineConnection::Open(login.host, login.port, login.timeoutMs);
    if (!control) return std::nullopt;
    reply = control->ReadReply();
    if (reply.code != kServiceReady || !Secure(*control, login.host, reply)) return std::nullopt;
    reply = control->Command("USER " + login.user);
    if (reply.code == kPasswordNeeded) reply = control->Command("PASS " + login.password);
    if (reply.code != kLoggedIn) return std::nullopt;
    // The login's reply stays the one to show; a refused protection replaces it.
    Reply protection;
    if (!ProtectData(*control, protection)) {
        reply = protection;
        return std::nullopt;
    }
    return FtpSession(std::move(*control), login);
}

std::optional<LineConnection> FtpSession::OpenData(std::string_view command, bool passive, Reply& preliminary) {
    std::optional<LineConnection> data = ConnectData(command, passive, preliminary);
    if (data && control_.Secure() && !data->StartTls(hostName_)) return std::nullopt;
    return data;
}

std::optional<LineConnection> FtpSession::ConnectData(std::string_view command, bool passive, Reply& preliminary) {
    if (passive) {
        const Reply answer = control_.Command("PASV");
        const std::optional<uint16_t> port = answer.code == kEnteringPassive ? PassivePort(answer) : std::nullopt;
        preliminary = answer;
        if (!port) return std::nullopt;
        std::optional<LineConnection> data = LineConnection::Open(control_.PeerHost(), *port, timeoutMs_);
        if (!data) return std::nullopt;
        preliminary = control_.Command(command);
        if (!IsPreliminary(preliminary)) return std::nullopt;
        return data;
    }
    LineListener listener(control_);
    if (!listener.Ok()) return std::nullopt;
    preliminary = control_.Command("PORT " + listener.PortArgument());
    if (!preliminary.Positive()) return std::nullopt;
    preliminary = control_.Command(command);
    if (!IsPreliminary(preliminary)) return std::nullopt;
    return listener.Accept(timeoutMs_);
}

Reply FtpSession::Receive(std::string_view command, bool passive,
                          const std::function<bool(std::string_view)>& sink) {
    Reply reply;
    std::optional<LineConnection> data = OpenData(command, passive, reply);
    if (!data) return IsPreliminary(reply) ? control_.ReadReply() : reply;
    bool stored = true;
    for (std::string block = data->Receive(kBlockSize); !block.empty() && stored; block = data->Receive(kBlockSize))
        stored = sink(block);
    data.reset();
    reply = control_.ReadReply();
    if (!stored) reply.code = 0;
    return reply;
}

Reply FtpSession::Send(std::string_view command, bool passive, std::string_view bytes) {
    Reply reply;
    std::optional<LineConnection> data = OpenData(command, passive, reply);
    if (!data) return IsPreliminary(reply) ? control_.ReadReply() : reply;
    const bool sent = data->Send(bytes);
    data.reset();
    reply = control_.ReadReply();
    if (!sent) reply.code = 0;
    return reply;
}

}  // namespace tandel
