// The texts of a mail.
#include "net/mail_text.h"

#include <cstdio>
#include <cstdlib>

#include "expr/base64_coder.h"

namespace tandel {
namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Base64 attachment lines are cut every 72 encoded characters, and the last line holds whatever
// remains.
constexpr size_t kBase64LineLength = 72;
// AppendQuotedLine keeps each output line within 75 characters, so the '=' of a soft break still
// fits inside this limit.
constexpr size_t kQuotedLineLength = 76;
// Only PlainHeaderLines sends this line; AttachmentMessageLines builds its header without it.
constexpr char kMailer[] = "X-mailer: Tandel Mail 1.0";

// Only spaces and tabs are trimmed, not line breaks; "  a b\t" gives "a b", and a text of blanks
// alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Encodes '=', every byte above 126 and every control byte except tab; at the start of an output
// line it also encodes '-' and '.', so "-x" there becomes "=2Dx".
bool NeedsQuoting(unsigned char c, bool atLineStart) {
    if (c == '=' || c > 126 || (c < 32 && c != '\t')) return true;
    return atLineStart && (c == '-' || c == '.');
}

// Returns either the byte itself or '=' with two upper-case hex digits, so 0xE9 gives "=E9"; the
// 4-byte buffer holds those three characters and the terminator.
std::string QuotedPiece(unsigned char c, bool encode) {
    if (!encode) return std::string(1, char(c));
    char hex[4];
    std::snprintf(hex, sizeof hex, "=%02X", c);
    return hex;
}

// One line of the text without its break, encoded and folded with soft breaks; blanks at its
// end are encoded, since transports may drop them.
void AppendQuotedLine(std::string_view line, std::string& out) {
    // Counts the characters on the current output line since the last soft break.
    size_t width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const bool blankAtEnd = i + 1 == line.size() && (c == ' ' || c == '\t');
        // A width of zero means the piece starts an output line, which includes a line that begins
        // after a soft break.
        std::string piece = QuotedPiece(c, blankAtEnd || NeedsQuoting(c, width == 0));
        // A piece that would carry the line past 75 characters is moved behind a soft break
        // "=\r\n".
        if (width + piece.size() > kQuotedLineLength - 1) {
            out += "=\r\n";
            width = 0;
            // The piece is computed again because it now starts a fresh line, so a '.' that
            // arrives at width 75 is written as "=2E" on the next line.
            piece = QuotedPiece(c, blankAtEnd || NeedsQuoting(c, true));
        }
        out += piece;
        width += piece.size();
    }
}

// Splits at CR LF, a lone CR or a lone LF.
std::vector<std::string_view> PhysicalLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Each CR or LF ends a line, and the text after the last break is always pushed; "a\r\nb\n"
    // gives "a", "b" and "", and an empty text gives one empty line.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // A CR followed directly by an LF counts as a single break; without this skip an extra
        // empty line would appear.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::string MailDate(const SYSTEMTIME& local, int minutesEastOfUtc) {
    // The absolute value supplies the hours and minutes, and the sign comes from the argument, so
    // -90 is printed as "-0130".
    const int offset = std::abs(minutesEastOfUtc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d %c%02d%02d", kWeekdays[local.wDayOfWeek % 7],
                  local.wDay, kMonths[(local.wMonth + 11) % 12], local.wYear, local.wHour, local.wMinute,
                  local.wSecond, minutesEastOfUtc < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::string MailDateNow() {
    SYSTEMTIME local{};
    SYSTEMTIME utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    FILETIME localFile{};
    FILETIME utcFile{};
    SystemTimeToFileTime(&local, &localFile);
    SystemTimeToFileTime(&utc, &utcFile);
    // Joins FILETIME's two 32-bit halves into one count of 100-nanosecond ticks.
    const auto ticks = [](const FILETIME& f) { return (int64_t(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
    // 60 seconds times 10,000,000 ticks per second.
    constexpr int64_t kTicksPerMinute = 600000000;
    // Rounded to whole minutes: the two readings lie a few ticks apart.
    const int64_t difference = ticks(localFile) - ticks(utcFile);
    // Adds half a minute away from zero before the truncating division; 35,999,999,990 ticks
    // becomes 36,299,999,990 / 600,000,000, which gives 60.
    const int minutes = int((difference + (difference < 0 ? -1 : 1) * kTicksPerMinute / 2) / kTicksPerMinute);
    return MailDate(local, minutes);
}

std::string AddressOf(std::string_view mailbox) {
    const size_t open = mailbox.find('<');
    const size_t close = open == std::string_view::npos ? open : mailbox.find('>', open);
    if (close != std::string_view::npos) return std::string(Trimmed(mailbox.substr(open + 1, close - open - 1)));
    return std::string(Trimmed(mailbox));
}

std::vector<std::string> SplitRecipients(std::string_view to) {
    std::vector<std::string> recipients;
    bool quoted = false;
    size_t start = 0;
    // The loop runs one step past the end so that the last piece is handled like one closed by a
    // comma. An unmatched quote keeps everything after it in a single piece.
    for (size_t i = 0; i <= to.size(); ++i) {
        if (i < to.size() && to[i] == '"') quoted = !quoted;
        if (i < to.size() && (quoted || to[i] != ',')) continue;
        const std::string address = AddressOf(to.substr(start, i - start));
        // Empty pieces are dropped, such as the one between the commas of "a@b,,c@d" or one after
        // a trailing comma.
        if (!address.empty()) recipients.push_back(address);
        start = i + 1;
    }
    return recipients;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::vector<std::string> PlainHeaderLines(const MailHeads& heads, const std::string& date) {
    // The empty last element becomes the blank line between header and body once DataText joins
    // the lines.
    return {"From: " + heads.from, "To: " + heads.to, "Date: " + date, "Subject: " + heads.subject, kMailer, ""};
}

std::string EncodeQuotedPrintable(std::string_view text) {
    std::string out;
    const std::vector<std::string_view> lines = PhysicalLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        // CR LF goes between lines, not after the last one, so the text "a\n" encodes to "a\r\n".
        if (i > 0) out += "\r\n";
        AppendQuotedLine(lines[i], out);
    }
    return out;
}

std::string_view FileNameOf(std::string_view path) {
    // A path that ends in a separator yields an empty name.
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> AttachmentMessageLines(const MailHeads& heads, const std::string& date,
                                                std::string_view body, std::string_view filePath,
                                                std::string_view fileBytes) {
    const std::string boundary(kMimeBoundary);
    const std::string name(FileNameOf(filePath));
    std::vector<std::string> lines = {"From: " + heads.from,
                                      "To: " + heads.to,
                                      "Date: " + date,
                                      "Subject: " + heads.subject,
                                      "Mime-Version: 1.0",
                                      "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"",
                                      "",
                                      "--" + boundary,
                                      "Content-Type: text/plain; charset=\"iso-8859-1\"",
                                      "Content-Transfer-Encoding: quoted-printable",
                                      "",
                                      EncodeQuotedPrintable(body),
                                      "--" + boundary,
                                      "Content-Type: file/unknown; name=\"" + name + "\"",
                                      "Content-Transfer-Encoding: base64",
                                      "Content-Disposition: attachment; filename=\"" + name + "\"",
                                      ""};
    const std::string encoded = EncodeBase64(fileBytes);
    // Each chunk of 72 encoded characters becomes one line, and an empty file adds no lines at
    // all.
    for (size_t at = 0; at < encoded.size(); at += kBase64LineLength) lines.push_back(encoded.substr(at, kBase64LineLength));
    lines.push_back("");
    // The trailing "--" after the boundary closes the multipart body.
    lines.push_back("--" + boundary + "--");
    return lines;
}

std::string DataText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // An empty element still produces one empty line, which keeps the blank line between
        // header and body.
        for (std::string_view physical : PhysicalLines(line)) {
            if (physical.starts_with('.')) text += '.';
            text.append(physical);
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace tandel
