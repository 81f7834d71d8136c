// The texts of a mail: the date, addresses, recipients, the data block, quoted-printable
// bodies, the attachment layout and the server argument.
#include "net/mail_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/line_connection.h"

namespace tandel {
namespace {

// SYSTEMTIME fields are year, month, day of week, day, hour, minute, second and milliseconds; day
// of week 0 is Sunday and 5 is Friday. The offset is in minutes, so -330 becomes -0530. The day
// has no leading zero, while time fields do.
TEST(MailText, DateIsEnglishWithTheOffsetFromUtc) {
    const SYSTEMTIME sunday{2026, 12, 0, 13, 18, 30, 38, 0};
    const SYSTEMTIME friday{2027, 1, 5, 1, 7, 5, 9, 0};
    EXPECT_EQ(MailDate(sunday, 60), "Sun, 13 Dec 2026 18:30:38 +0100");
    EXPECT_EQ(MailDate(friday, -330), "Fri, 1 Jan 2027 07:05:09 -0530");
    EXPECT_EQ(MailDate(friday, 0), "Fri, 1 Jan 2027 07:05:09 +0000");
}

TEST(MailText, AddressesAndRecipients) {
    // The address inside angle brackets is taken. Without brackets, the whole text is trimmed.
    EXPECT_EQ(AddressOf("Max Muster <max@example.org>"), "max@example.org");
    EXPECT_EQ(AddressOf("  plain@example.org "), "plain@example.org");
    // The comma inside the quoted name does not split. Pieces that are empty after trimming are
    // dropped, so " , " yields no recipients.
    EXPECT_EQ(SplitRecipients("\"Doe, John\" <john@x.org>, b@y.org , ,c@z.org"),
              (std::vector<std::string>{"john@x.org", "b@y.org", "c@z.org"}));
    EXPECT_TRUE(SplitRecipients(" , ").empty());
}

TEST(MailText, LineBreaksAreFound) {
    for (const char* text : {"a\rb", "a\nb", "\r\n"}) EXPECT_TRUE(HoldsLineBreak(text)) << text;
    EXPECT_FALSE(HoldsLineBreak("a b\tc"));
}

// Every element and every \n, \r\n or \r inside one ends with CRLF. A line starting with '.' gets
// a second dot, so "." becomes "..", and the SMTP end-of-data line cannot appear early.
TEST(MailText, DataTextEndsEveryLineWithCrLfAndStuffsDots) {
    EXPECT_EQ(DataText({"a", ".b", "x\ny\r\nz\rw", ".", ""}), "a\r\n..b\r\nx\r\ny\r\nz\r\nw\r\n..\r\n\r\n");
}

TEST(MailText, QuotedPrintable) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // '=' and the byte 0xFC become =3D and =FC. A blank before a line break becomes =20. The first
    // '-' of a line and a leading '.' are encoded. An 80-character line is broken after 75
    // characters with a soft "=" break.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"a=b \xFC", "a=3Db =FC"},
        {"blank at end \nnext", "blank at end=20\r\nnext"},
        {"--22334466", "=2D-22334466"},
        {".\r\n.x", "=2E\r\n=2Ex"},
        {std::string(80, 'a'), std::string(75, 'a') + "=\r\n" + std::string(5, 'a')},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeQuotedPrintable(c.text), c.encoded) << c.text;
}

TEST(MailText, AttachmentLayout) {
    const std::string bytes(100, '\x7F');
    const std::vector<std::string> lines =
        AttachmentMessageLines({"a@x", "b@y", "Betreff"}, "DATE", "Hallo", "C:\\tmp/dir\\report.bin", bytes);
    ASSERT_GE(lines.size(), 21u);
    EXPECT_EQ(lines[5], "Content-Type: multipart/mixed; boundary=\"22334466\"");
    EXPECT_EQ(lines[6], "");  // the header ends before the first part
    EXPECT_EQ(lines[11], "Hallo");
    EXPECT_EQ(lines[13], "Content-Type: file/unknown; name=\"report.bin\"");
    EXPECT_EQ(lines[15], "Content-Disposition: attachment; filename=\"report.bin\"");
    EXPECT_EQ(lines[17].size(), 72u);
    EXPECT_EQ(lines[18].size(), 64u);
    EXPECT_EQ(lines[19], "");
    EXPECT_EQ(lines[20], "--22334466--");
}

TEST(MailText, HostAndPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    };
    // Blanks around host and port are trimmed, and a missing port leaves 25. A non-numeric port, a
    // port above 65535 or an empty host is refused.
    const Case cases[] = {
        {"mail.example.org", true, "mail.example.org", 25},
        {" 127.0.0.1 : 2525 ", true, "127.0.0.1", 2525},
        {"host:smtp", false, "host", 25},
        {"host:70000", false, "host", 25},
        {":25", false, "", 25},
    };
    for (const Case& c : cases) {
        std::string host;
        uint16_t port = 25;
        ASSERT_EQ(SplitHostAndPort(c.text, host, port), c.ok) << c.text;
        // Refused cases only check the return value; the test takes nothing for granted about the
        // host and port left behind.
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

}  // namespace
}  // namespace tandel
