// How an SQL text is split at host-variable references, how wide each column type is shown,
// and how values are laid out in a result line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/sql_text.h"

namespace tandel {
namespace {

// Pieces written as "sql" and "[reference]".
std::string PiecesText(const std::vector<SqlPiece>& pieces) {
    std::string text;
    for (const SqlPiece& piece : pieces) text += piece.reference ? "[" + piece.text + "]" : piece.text;
    return text;
}

TEST(DbSqlText, SplitsAtReferencesOutsideLiterals) {
    const struct {
        const char* sql;
        const char* pieces;  // nullptr: refused
    } cases[] = {
        {"SELECT * FROM T WHERE NAME = :n$", "SELECT * FROM T WHERE NAME = [n$]"},
        {"SELECT 'a:b' FROM T", "SELECT 'a:b' FROM T"},
        {"VALUES (:a%,:b&,:c!,:d$)", "VALUES ([a%],[b&],[c!],[d$])"},
        {"x = 'it''s :no$' AND y = :yes$", "x = 'it''s :no$' AND y = [yes$]"},
        {"\"col:x\" = 1", nullptr},  // double quotes do not protect a colon
        {":n$", "[n$]"},
        {"a = :n", nullptr},
        {"a = :n AND b = 'x$'", nullptr},  // a reference is a name, not the text up to any '$'
        {"a = :$", nullptr},
        {"a::int", nullptr},
        {"no references", "no references"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto pieces = SplitHostReferences(c.sql);
        if (!c.pieces) {
            EXPECT_FALSE(pieces.has_value()) << c.sql;
            continue;
        }
        ASSERT_TRUE(pieces.has_value()) << c.sql;
        EXPECT_EQ(PiecesText(*pieces), c.pieces) << c.sql;
    }
    EXPECT_TRUE(IsStringReference("n$"));
    EXPECT_FALSE(IsStringReference("n%"));
}

TEST(DbSqlText, DisplayWidthFollowsTheColumnType) {
    const struct {
        int16_t type;
        uint32_t size;
        int32_t width;
    } cases[] = {
        {2, 10, 12}, {3, 5, 7},     {4, 10, 11},  {9, 10, 11},        {5, 5, 6},   {6, 15, 22},
        {8, 15, 22}, {7, 7, 13},    {10, 8, 8},   {11, 26, 23},       {-7, 1, 1},  {-6, 3, 4},
        {-5, 19, 20}, {-2, 4, 8},   {-3, 16, 32}, {-4, 100, 200},     {-1, 8190, 77}, {1, 10, 10},
        {12, 255, 255}, {12, 4000000000u, 16777215},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayWidth(c.type, c.size, 77), c.width) << c.type << " " << c.size;
    EXPECT_EQ(BinaryColumnBytes(4, 77), 4u);
    EXPECT_EQ(BinaryColumnBytes(0, 77), 38u);  // size unknown: what the long-text width shows
    EXPECT_EQ(BinaryColumnBytes(0, 0), 1u);
    EXPECT_EQ(BinaryColumnBytes(4000000000u, 77), 16777215u);
}

TEST(DbSqlText, FieldsArePaddedCutQuotedAndSeparated) {
    const struct {
        const char* delimiters;
        const char* value;
        int32_t width;
        const char* line;
    } cases[] = {
        {"|", "abc", 5, "abc  |"},
        {"|", "abcdef", 3, "abc|"},
        {"|", "abcdef", kUnfitted, "abcdef|"},
        {";\"", "A", kUnfitted, "\"A\";"},
        {"", "A", 2, "A "},
        {"|", "", 0, "|"},
    };
    for (const auto& c : cases) {
        std::string line;
        AppendField(line, c.value, c.width, LayoutOfDelimiters(c.delimiters));
        EXPECT_EQ(line, c.line) << c.delimiters << " " << c.value;
    }
    EXPECT_EQ(HexText(std::string("\x00\x7f\xff\x10", 4)), "007FFF10");
}

}  // namespace
}  // namespace tandel
