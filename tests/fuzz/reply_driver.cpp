// Server replies as the FTP and mail sessions read them: what a server sends arrives through a
// real connection on the loopback address and is read reply by reply to its end.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <thread>

#include "fuzz_driver.h"
#include "net/line_connection.h"

namespace tandel::fuzz {
namespace {

constexpr std::string_view kReplies =
    "220-Willkommen\r\n220-zweite Zeile\r\n220 bereit\r\n"
    "331 Password required\r\n"
    "227 Entering Passive Mode (127,0,0,1,200,10)\r\n"
    "150-Opening\r\n  150 not the end\r\n150 Opening data connection\r\n"
    "226 Transfer complete\n"
    "250-SIZE 1000\r\n250-AUTH LOGIN\r\n250 OK\r\n";

constexpr uint32_t kTimeoutMs = 5000;

// Every reply read is either none (code 0, no lines) or a code of three digits that its first
// line starts with.
std::optional<std::string> CheckReply(const Reply& reply) {
    if (reply.code == 0) return reply.lines.empty() ? std::nullopt : std::optional<std::string>("lines without a code");
    if (reply.code < 0 || reply.code > 999 || reply.lines.empty()) return "a code outside three digits";
    if (std::atoi(reply.lines.front().substr(0, 3).c_str()) != reply.code) return "a code its first line lacks";
    return std::nullopt;
}

class ReplyDriver : public FuzzDriver {
public:
    ReplyDriver() {
        WSADATA data;
        started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(listener_, 1) == 0 &&
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~ReplyDriver() override {
        closesocket(listener_);
        if (started_) WSACleanup();
    }
    ReplyDriver(const ReplyDriver&) = delete;
    ReplyDriver& operator=(const ReplyDriver&) = delete;

    std::string_view Name() const override { return "net-reply"; }

    std::vector<SeedInput> Seeds() override { return {{std::string(kReplies), {}}}; }

    std::optional<std::string> Run(const std::string& input) override {
        if (port_ == 0) return "no loopback listener";
        std::thread server([this, &input] { Serve(input); });
        std::optional<std::string> fault;
        if (std::optional<LineConnection> connection = LineConnection::Open("127.0.0.1", port_, kTimeoutMs)) {
            for (Reply reply = connection->ReadReply(); !fault; reply = connection->ReadReply()) {
                fault = CheckReply(reply);
                if (reply.code == 0) break;
            }
        } else {
            fault = "no connection to the loopback listener";
        }
        server.join();
        return fault;
    }

private:
    // Sends the input and closes, as a server that says its piece and hangs up.
    void Serve(const std::string& input) const {
        const SOCKET peer = accept(listener_, nullptr, nullptr);
        if (peer == INVALID_SOCKET) return;
        for (size_t sent = 0; sent < input.size();) {
            const int chunk = send(peer, input.data() + sent, int(input.size() - sent), 0);
            if (chunk <= 0) break;
            sent += size_t(chunk);
        }
        shutdown(peer, SD_SEND);
        closesocket(peer);
    }

    bool started_ = false;
    SOCKET listener_ = INVALID_SOCKET;
    uint16_t port_ = 0;
};

}  // namespace

std::unique_ptr<FuzzDriver> MakeReplyDriver() { return std::make_unique<ReplyDriver>(); }

}  // namespace tandel::fuzz
