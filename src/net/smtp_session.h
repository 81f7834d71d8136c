// One SMTP dialogue: greeting, EHLO (HELO for older servers), STARTTLS when the server offers
// it (on port 465 TLS from the start), AUTH LOGIN when a user is given, MAIL FROM with the size when the server offers SIZE, the recipients up to the first
// refusal, DATA and QUIT.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tandel {

struct MailDelivery {
    std::string host;
    uint16_t port = 25;
    std::string user;
    std::string password;
    std::string sender;
    std::vector<std::string> recipients;
    std::string data;  // the message, dot-stuffed, every line ended by CR LF
};

// True only when the sender, every recipient and the data were accepted.
bool DeliverMail(const MailDelivery& delivery);

}  // namespace tandel
