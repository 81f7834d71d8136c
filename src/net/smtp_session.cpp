// One SMTP dialogue over the line core.
#include "net/smtp_session.h"

#include <cctype>

#include "expr/base64_coder.h"
#include "net/line_connection.h"

namespace tandel {
namespace {

constexpr uint32_t kTimeoutMs = 15000;
// Mail submission on this port speaks TLS from the first byte on.
constexpr uint16_t kImplicitTlsPort = 465;
constexpr int kServiceReady = 220;
constexpr int kAuthenticated = 235;
constexpr int kOk = 250;
constexpr int kForwarded = 251;
constexpr int kSendNextPart = 334;
constexpr int kStartData = 354;

// Whether an EHLO answer's lines ("250-SIZE 1000", "250 AUTH LOGIN PLAIN") name the extension.
bool Offers(const Reply& hello, std::string_view extension) {
    for (const std::string& line : hello.lines) {
        if (line.size() < 4) continue;
        std::string keyword = line.substr(4);
        keyword = keyword.substr(0, keyword.find(' '));
        for (char& c : keyword) c = char(std::toupper(static_cast<unsigned char>(c)));
        if (keyword == extension) return true;
    }
    return false;
}

Reply Greet(LineConnection& line) {
    Reply hello = line.Command("EHLO localhost");
    if (hello.code == kOk) return hello;
    hello = line.Command("HELO localhost");
    hello.lines.clear();  // an old server offers no extensions
    return hello;
}

// After STARTTLS the server forgets what was said before, so the greeting is repeated under
// TLS. A server that offers STARTTLS and then fails it ends the dialogue: the credentials must
// not go out in the clear after all.
Reply SecureGreet(LineConnection& line, const std::string& host) {
    Reply hello = Greet(line);
    if (line.Secure() || hello.code != kOk || !Offers(hello, "STARTTLS")) return hello;
    if (line.Command("STARTTLS").code != kServiceReady || !line.StartTls(host)) return Reply{};
    return Greet(line);
}

bool Authenticate(LineConnection& line, const MailDelivery& delivery) {
    return line.Command("AUTH LOGIN").code == kSendNextPart &&
           line.Command(EncodeBase64(delivery.user)).code == kSendNextPart &&
           line.Command(EncodeBase64(delivery.password)).code == kAuthenticated;
}

bool Accepted(const Reply& reply) { return reply.code == kOk || reply.code == kForwarded; }

bool Transfer(LineConnection& line, const MailDelivery& delivery, const Reply& hello) {
    std::string mailFrom = "MAIL FROM:<" + delivery.sender + ">";
    if (Offers(hello, "SIZE")) mailFrom += " SIZE=" + std::to_string(delivery.data.size());
    if (!Accepted(line.Command(mailFrom))) return false;
    for (const std::string& recipient : delivery.recipients) {
        if (!Accepted(line.Command("RCPT TO:<" + recipient + ">"))) return false;
    }
    if (line.Command("DATA").code != kStartData) return false;
    return line.Send(delivery.data) && Accepted(line.Command("."));
}

}  // namespace

bool DeliverMail(const MailDelivery& delivery) {
    std::optional<LineConnection> line = LineConnection::Open(delivery.host, delivery.port, kTimeoutMs);
    if (!line || (delivery.port == kImplicitTlsPort && !line->StartTls(delivery.host))) return false;
    if (line->ReadReply().code != kServiceReady) return false;
    const Reply hello = SecureGreet(*line, delivery.host);
    const bool delivered = hello.code == kOk && (delivery.user.empty() || Authenticate(*line, delivery)) &&
                     Transfer(*line, delivery, hello);
    line->Command("QUIT");
    return delivered;
}

}  // namespace tandel
