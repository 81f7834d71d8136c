// The SMTP sub-commands: each composes one message and sends it in a dialogue of its own.
// Header texts and addresses with a line break are refused before anything is sent, since
// they would smuggle header lines or commands into the dialogue.
#include "net/smtp_function.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/item_list.h"
#include "gui/sub_command_groups.h"
#include "interp/errors.h"
#include "net/line_connection.h"
#include "net/mail_text.h"
#include "net/smtp_session.h"
#include "system/file_bytes.h"

namespace tandel {
namespace {

// The string arguments in order; false when one failed to evaluate.
template <size_t Count>
bool ReadTexts(const TParStack& context, std::array<std::string, Count>& texts) {
    for (std::string& text : texts) {
        if (!ReadText(context, text)) return false;
    }
    return true;
}

struct Server {
    std::string host;
    std::string user;
    std::string password;
};

// Sends the lines to the recipients of `to`; 1 when the server took the message.
void SendLines(const Server& server, const std::string& from, const std::string& to,
               const std::vector<std::string>& lines) {
    MailDelivery delivery;
    const bool unsafe = HoldsLineBreak(from) || HoldsLineBreak(to) || HoldsLineBreak(server.user) ||
                        HoldsLineBreak(server.password);
    if (unsafe || !SplitHostAndPort(server.host, delivery.host, delivery.port)) return GiveIntegerResult(0);
    delivery.user = server.user;
    delivery.password = server.password;
    delivery.sender = AddressOf(from);
    delivery.recipients = SplitRecipients(to);
    delivery.data = DataText(lines);
    GiveIntegerResult(DeliverMail(delivery) ? 1 : 0);
}

// from, to, subject, host, user, password: the arguments the composed messages share.
struct ComposedMail {
    MailHeads heads;
    Server server;
};

bool ReadComposedMail(const TParStack& context, ComposedMail& mail) {
    std::array<std::string, 6> texts;
    if (!ReadTexts(context, texts)) return false;
    mail = {{texts[0], texts[1], texts[2]}, {texts[3], texts[4], texts[5]}};
    return true;
}

void SendComposed(const ComposedMail& mail, std::vector<std::string> lines) {
    if (HoldsLineBreak(mail.heads.subject)) return GiveIntegerResult(0);
    SendLines(mail.server, mail.heads.from, mail.heads.to, lines);
}

void SmtpSendMail(const TParStack& context) {
    ComposedMail mail;
    std::string body;
    if (!ReadComposedMail(context, mail) || !ReadText(context, body)) return;
    std::vector<std::string> lines = PlainHeaderLines(mail.heads, MailDateNow());
    lines.push_back(body);
    SendComposed(mail, std::move(lines));
}

void SmtpSendList(const TParStack& context) {
    ComposedMail mail;
    if (!ReadComposedMail(context, mail)) return;
    std::vector<std::string> lines = PlainHeaderLines(mail.heads, MailDateNow());
    lines.insert(lines.end(), gItemList.Entries().begin(), gItemList.Entries().end());
    SendComposed(mail, std::move(lines));
}

// The item list holds the sender, the recipients and then the message as it is to be sent.
void SmtpSendRaw(const TParStack& context) {
    std::array<std::string, 3> texts;
    if (!ReadTexts(context, texts)) return;
    const std::vector<std::string>& entries = gItemList.Entries();
    if (entries.size() < 2) return GiveIntegerResult(0);
    SendLines({texts[0], texts[1], texts[2]}, entries[0], entries[1],
              std::vector<std::string>(entries.begin() + 2, entries.end()));
}

void SmtpSendFile(const TParStack& context) {
    ComposedMail mail;
    std::string body;
    if (!ReadComposedMail(context, mail) || !ReadText(context, body)) return;
    if (!ReadArgument(context, EvalMode::FileName)) return;
    const std::string path = gResult.Text();
    GiveIntegerResult(0);
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return RaiseError(300, path);
    const std::optional<std::vector<uint8_t>> bytes = ReadFileFrom(path, 0);
    if (!bytes) return RaiseError(302, path);
    const std::string_view content(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    SendComposed(mail, AttachmentMessageLines(mail.heads, MailDateNow(), body, path, content));
}

constexpr SubCommand kCommands[] = {
    {"SENDMAIL", SmtpSendMail},
    {"SENDLIST", SmtpSendList},
    {"SENDRAW", SmtpSendRaw},
    {"SENDFILE", SmtpSendFile},
};

void FuncSmtp(const TParStack& context, bool& handled) {
    handled = true;
    RunSubCommand("SMTP.", kCommands, context);
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::Smtp, FuncSmtp},
};

}  // namespace

std::span<const FunctionBinding> SmtpFunctionBindings() { return kFunctions; }

}  // namespace tandel
