// Which drivers get texts in UTF-8, and the conversions between the ANSI code page and UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "db/odbc_driver_text.h"

namespace tandel {
namespace {

TEST(DbOdbcDriverText, ChoosesUtf8OnlyForTheUnixSqliteDriver) {
    const struct {
        const char* name;
        DriverText text;
    } cases[] = {
        {"sqlite3odbc.so", DriverText::Utf8},
        {"SQLITE3ODBC.SO", DriverText::Utf8},
        {"sqlite3odbc.dll", DriverText::Ansi},  // converts from the ANSI code page itself
        {"psqlodbca.so", DriverText::Ansi},
        {"PSQLODBC35W.DLL", DriverText::Ansi},
        {"sqliteodbc.so", DriverText::Ansi},
        {"", DriverText::Ansi},
    };
    for (const auto& c : cases) EXPECT_EQ(DriverTextOf(c.name), c.text) << c.name;
}

TEST(DbOdbcDriverText, ConvertsBothWays) {
    const struct {
        const char* ansi;
        const char* utf8;
    } cases[] = {
        {"Gr\xFC\xDF" "e", "Gr\xC3\xBC\xC3\x9F" "e"},
        {"\x80 5", "\xE2\x82\xAC 5"},  // the euro sign of Windows-1252
        {"plain ASCII", "plain ASCII"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << c.ansi;
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    }
}

TEST(DbOdbcDriverText, UnknownCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToAnsi("a\xE2\x88\x9E" "b"), "a?b");     // the infinity sign
    EXPECT_EQ(Utf8ToAnsi("a\xC4\x80" "b"), "a?b");          // A with macron, no best fit to A
}

}  // namespace
}  // namespace tandel
