// The texts of a mail: header lines, the MIME layout of an attachment, addresses, and the
// block that goes after DATA.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace tandel {

inline constexpr std::string_view kMimeBoundary = "22334466";

// "Sun, 13 Dec 2026 18:30:38 +0100": English names, whatever the system's language.
std::string MailDate(const SYSTEMTIME& local, int minutesEastOfUtc);
std::string MailDateNow();

// The address inside angle brackets when there are any, else the trimmed text.
std::string AddressOf(std::string_view mailbox);

// The recipients of a To text: split at commas outside double quotes, trimmed, empty ones dropped.
std::vector<std::string> SplitRecipients(std::string_view to);

// A header field that holds a line break would let its text start header lines or commands
// of its own.
bool HoldsLineBreak(std::string_view text);

struct MailHeads {
    std::string from;
    std::string to;
    std::string subject;
};

// From, To, Date, Subject and the mailer line, then the empty line before the body.
std::vector<std::string> PlainHeaderLines(const MailHeads& heads, const std::string& date);

// The whole multipart message: the body as quoted-printable text, the file in Base64 lines.
std::vector<std::string> AttachmentMessageLines(const MailHeads& heads, const std::string& date,
                                                std::string_view body, std::string_view filePath,
                                                std::string_view fileBytes);

// Quoted-printable with lines of at most 76 characters; a line's leading '-' is encoded too,
// so that no body line can pass for a boundary.
std::string EncodeQuotedPrintable(std::string_view text);

// The file name after the path's last '\' or '/'.
std::string_view FileNameOf(std::string_view path);

// The lines joined with CR LF into the text sent after DATA: line breaks inside a line become
// CR LF too, and a line starting with '.' gets a second one, so that no line ends the data early.
std::string DataText(const std::vector<std::string>& lines);

}  // namespace tandel
