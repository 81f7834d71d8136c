// The FTP sub-commands over one connection per process. Every operation but the settings
// answers at once, without any network traffic, while no connection is open.
#include "net/ftp_function.h"

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/sub_command_groups.h"
#include "interp/shutdown.h"
#include "net/ftp_session.h"
#include "system/file_bytes.h"
#include "system/handles.h"

namespace tandel {
namespace {

// The port used when neither the target nor the proxy text names one, because SplitHostAndPort
// leaves `port` as it was when there is no colon.
constexpr uint16_t kDefaultPort = 21;
constexpr uint32_t kTimeoutMs = 15000;

// State for the whole process, shared by every sub-command and the system variables. CONNECT
// writes its user and password arguments straight into it, even when the connection then fails.
// The proxy settings and both flags outlast any connection. The reply fields hold whatever
// Remember last saw.
struct FtpState {
    std::optional<FtpSession> session;
    std::string user = "anonymous";
    std::string password = "tandel@localhost";
    std::string proxyHost;
    std::string proxyPort;
    bool passive = false;
    bool binary = true;
    int32_t replyCode = 0;
    std::string replyText;
};
FtpState gFtp;

// Joins the reply lines with CR LF, with none after the last. For example, "230-Hi" and "230 OK"
// become "230-Hi\r\n230 OK". A missing reply (code 0, no lines) clears the text.
void Remember(const Reply& reply) {
    gFtp.replyCode = reply.code;
    gFtp.replyText.clear();
    for (const std::string& line : reply.lines) {
        if (!gFtp.replyText.empty()) gFtp.replyText += "\r\n";
        gFtp.replyText += line;
    }
}

// The reply is recorded before the test, so FtpReplyCode and FtpReplyText also report a step that
// failed. Positive means a code from 200 to 399.
bool Succeeded(const Reply& reply) {
    Remember(reply);
    return reply.Positive();
}

// The session, or nothing (and the failure result given) while not connected.
FtpSession* SessionOr(int32_t failure) {
    // The failure result is given first, so any early return by the caller leaves it in place.
    // While nothing is connected, that result is the whole answer and no network traffic happens.
    GiveIntegerResult(failure);
    return gFtp.session ? &*gFtp.session : nullptr;
}

// Called by DISCONNECT, by CONNECT before a new login, and as a shutdown step. It does nothing
// once the session is gone, and it records the QUIT reply that DISCONNECT then checks.
void Quit() {
    if (!gFtp.session) return;
    Remember(gFtp.session->Command("QUIT"));
    gFtp.session.reset();
}

// This is sent before each transfer, because SETBINARY or a LISTDIR may have changed the type
// since the last one.
bool SetTransferType(FtpSession& session) { return Succeeded(session.Command(gFtp.binary ? "TYPE I" : "TYPE A")); }

// Through a proxy the login names the target host after the user, as FTP proxies expect.
FtpLogin LoginFor(const std::string& host, const std::string& port) {
    // For example, with user "u", host "srv" and port "2121", and no proxy, the connection goes to
    // srv:2121 as "u". With proxy "gate" and "8021", it goes to gate:8021 as "u@srv:2121". A proxy
    // host without a port is ignored.
    FtpLogin login{host, kDefaultPort, gFtp.user, gFtp.password, kTimeoutMs};
    std::string target = host;
    if (!port.empty()) target += ":" + port;
    if (!gFtp.proxyPort.empty()) {
        login.user += "@" + target;
        target = gFtp.proxyHost + ":" + gFtp.proxyPort;
    }
    // An unparsable target, such as an empty host or a bad port, leaves the host empty. FtpConnect
    // then attempts no connection.
    if (!SplitHostAndPort(target, login.host, login.port)) login.host.clear();
    return login;
}

void FtpConnect(const TParStack& context) {
    std::string host;
    std::string port;
    if (!ReadText(context, gFtp.user) || !ReadText(context, gFtp.password) || !ReadText(context, host) ||
        !ReadText(context, port))
        return;
    // Any earlier session ends with QUIT before the new login.
    Quit();
    const FtpLogin login = LoginFor(host, port);
    Reply reply;
    if (!login.host.empty()) gFtp.session = FtpSession::Open(login, reply);
    // Without a connection attempt the reply stays empty, so the reply code reads 0.
    Remember(reply);
    if (gFtp.session) RegisterShutdownStep(ShutdownStage::FtpConnection, Quit);
    GiveIntegerResult(gFtp.session ? 1 : 0);
}

void FtpSetProxy(const TParStack& context) {
    // The proxy is only stored here. It takes effect at the next CONNECT.
    if (!ReadText(context, gFtp.proxyHost) || !ReadText(context, gFtp.proxyPort)) return;
    GiveIntegerResult(1);
}

void FtpDisconnect(const TParStack&) {
    if (!SessionOr(0)) return;
    Quit();
    // 221 is the closing reply to QUIT. Any other code, including 0 when no reply came, gives 0,
    // though the session is dropped either way.
    GiveIntegerResult(gFtp.replyCode == 221 ? 1 : 0);
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    // CREATE_ALWAYS creates the file or truncates an existing one. A single WriteFile call must
    // write every byte.
    UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// Receives the command's data into a local file.
bool ReceiveInto(FtpSession& session, const std::string& command, const std::string& localPath) {
    std::string received;
    // The whole transfer is held in memory. The file is written only after the final reply is
    // positive, so a failed transfer leaves any local file untouched.
    const Reply reply = session.Receive(command, gFtp.passive, [&received](std::string_view block) {
        received.append(block);
        return true;
    });
    return Succeeded(reply) && WriteWholeFile(localPath, received);
}

void FtpDownload(const TParStack& context) {
    std::string remote;
    std::string local;
    if (!ReadText(context, remote) || !ReadText(context, local)) return;
    FtpSession* session = SessionOr(0);
    if (!session || !SetTransferType(*session)) return;
    GiveIntegerResult(ReceiveInto(*session, "RETR " + remote, local) ? 1 : 0);
}

// In ASCII type every line ends with CR LF on the wire, whatever the local file uses.
std::string AsciiLines(std::string_view bytes) {
    // Only a bare LF gains a CR. For example, "a\nb\r\nc" becomes "a\r\nb\r\nc". A lone CR passes
    // unchanged.
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text += '\r';
        text += bytes[i];
    }
    return text;
}

void FtpUpload(const TParStack& context) {
    std::string local;
    std::string remote;
    if (!ReadText(context, local) || !ReadText(context, remote)) return;
    FtpSession* session = SessionOr(0);
    if (!session) return;
    // A local file that cannot be read ends the call with the result 0 already given.
    const std::optional<std::vector<uint8_t>> bytes = ReadFileFrom(local, 0);
    if (!bytes || !SetTransferType(*session)) return;
    std::string content(bytes->begin(), bytes->end());
    if (!gFtp.binary) content = AsciiLines(content);
    GiveIntegerResult(Succeeded(session->Send("STOR " + remote, gFtp.passive, content)) ? 1 : 0);
}

// "213 1234": the number from the reply text's 4th character on, blanks removed.
void FtpGetFileSize(const TParStack& context) {
    std::string remote;
    if (!ReadText(context, remote)) return;
    // Here -1 marks failure, so a file of zero bytes stays distinguishable. The type is set first
    // because the size a server reports can depend on it.
    FtpSession* session = SessionOr(-1);
    if (!session || !SetTransferType(*session)) return;
    const Reply reply = session->Command("SIZE " + remote);
    if (!Succeeded(reply)) return;
    std::string digits;
    // LastLine holds at least the three digits of a positive code. For example, "213 1234" leaves
    // " 1234", then "1234", then 1234.
    for (char c : reply.LastLine().substr(3)) {
        if (c != ' ') digits += c;
    }
    GiveIntegerResult(std::atoi(digits.c_str()));
}

// Sub-commands that are one command with one path argument.
template <const char* Verb>
void PathCommand(const TParStack& context) {
    std::string path;
    if (!ReadText(context, path)) return;
    FtpSession* session = SessionOr(0);
    if (session) GiveIntegerResult(Succeeded(session->Command(std::string(Verb) + " " + path)) ? 1 : 0);
}
// The verbs are arrays with static storage because PathCommand takes them as template arguments.
constexpr char kDelete[] = "DELE";
constexpr char kChangeDirectory[] = "CWD";
constexpr char kMakeDirectory[] = "MKD";
constexpr char kRemoveDirectory[] = "RMD";

void FtpRename(const TParStack& context) {
    std::string from;
    std::string to;
    if (!ReadText(context, from) || !ReadText(context, to)) return;
    FtpSession* session = SessionOr(0);
    // RNTO is sent only after RNFR gets a positive reply (350 counts as positive).
    if (!session || !Succeeded(session->Command("RNFR " + from))) return;
    GiveIntegerResult(Succeeded(session->Command("RNTO " + to)) ? 1 : 0);
}

void FtpListDirectory(const TParStack& context) {
    std::string local;
    if (!ReadText(context, local)) return;
    FtpSession* session = SessionOr(0);
    // A listing always uses ASCII type without touching the binary flag. The next transfer sets
    // its own type again. An empty local path fails before any traffic.
    if (!session || local.empty() || !Succeeded(session->Command("TYPE A"))) return;
    GiveIntegerResult(ReceiveInto(*session, "LIST", local) ? 1 : 0);
}

void FtpGetDirectory(const TParStack&) {
    GiveTextResult("");
    if (!gFtp.session || !Succeeded(gFtp.session->Command("PWD"))) return;
    // The result is the full PWD reply text, code included, not just the path.
    GiveTextResult(gFtp.replyText);
}

// SETPASSIVE and SETBINARY: the new flag, the old one as the result.
template <bool FtpState::*Flag>
void SetFlag(const TParStack& context) {
    int32_t value = 0;
    if (!ReadInteger(context, value)) return;
    // The result is the old value and the flag then takes the new one. For example, SETBINARY 0
    // while binary gives 1 and switches to ASCII. This needs no connection.
    GiveIntegerResult(gFtp.*Flag ? 1 : 0);
    gFtp.*Flag = value != 0;
}

constexpr SubCommand kCommands[] = {
    {"CONNECT", FtpConnect},
    {"SETPROXY", FtpSetProxy},
    {"DISCONNECT", FtpDisconnect},
    {"DOWNLOAD", FtpDownload},
    {"UPLOAD", FtpUpload},
    {"GETFILESIZE", FtpGetFileSize},
    {"DELETEFILE", PathCommand<kDelete>},
    {"RENAME", FtpRename},
    {"LISTDIR", FtpListDirectory},
    {"GETDIR", FtpGetDirectory},
    {"SETDIR", PathCommand<kChangeDirectory>},
    {"MAKEDIR", PathCommand<kMakeDirectory>},
    {"DELETEDIR", PathCommand<kRemoveDirectory>},
    {"SETPASSIVE", SetFlag<&FtpState::passive>},
    {"SETBINARY", SetFlag<&FtpState::binary>},
};

void FuncFtp(const TParStack& context, bool& handled) {
    // The call counts as handled even when the sub-command is unknown or its arguments fail.
    handled = true;
    RunSubCommand("FTP.", kCommands, context);
}

// The system variables read only the stored state and cause no network traffic.
void ReadConnected() { gResult.resultInt = gFtp.session ? 1 : 0; }
void ReadReplyCode() { gResult.resultInt = gFtp.replyCode; }
void ReadReplyText() { gResult.Text() = gFtp.replyText; }

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::Ftp, FuncFtp},
};

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::FtpConnected, ReadConnected},
    {SystemVariableToken::FtpReplyCode, ReadReplyCode},
    {SystemVariableToken::FtpReplyText, ReadReplyText},
};

}  // namespace

std::span<const FunctionBinding> FtpFunctionBindings() { return kFunctions; }
std::span<const SystemVariableBinding> FtpSystemVariables() { return kSystemVariables; }

}  // namespace tandel
