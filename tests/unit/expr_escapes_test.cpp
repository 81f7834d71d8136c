// Escapes in string literals under ESCAPE 0, 1 and 2, and in file-name mode.
#include "expr_fixture.h"

namespace tandel {
namespace {

// expected is a string_view so that a result holding a zero byte, as "a\zb" gives, is compared
// over its full length and not cut at the zero.
struct EscapeCase {
    const char* literal;  // the literal as it stands in the line, quotes included
    std::string_view expected;
};

// Under the fixture's setting, \n becomes CR LF, \q a quote and \z a zero byte. A doubled
// backslash yields one, which is why "\\t" stays a backslash and t. Two hex digits after \x, in
// either case, make one byte. A short or non-hex \x, an unknown letter, an uppercase \T and a
// trailing backslash stay as written, with no error.
TEST_F(ExprTest, EscapesInStringLiterals) {
    using namespace std::string_view_literals;
    const EscapeCase cases[] = {
        {R"("a\tb")", "a\tb"sv},
        {R"("\a\b\f\r")", "\a\b\f\r"sv},
        {R"("1\n2")", "1\r\n2"sv},
        {R"("\q")", "\""sv},
        {R"("a\zb")", "a\0b"sv},
        {R"("\\")", "\\"sv},
        {R"("\\t")", "\\t"sv},
        {R"("\x41")", "A"sv},
        {R"("\x4a\x4A")", "JJ"sv},
        {R"("\xZZ")", R"(\xZZ)"sv},
        {R"("\x4")", R"(\x4)"sv},
        {R"("\y")", R"(\y)"sv},
        {R"("\T")", R"(\T)"sv},
        {R"("end\")", R"(end\)"sv},
    };
    for (const EscapeCase& c : cases) {
        Evaluate(c.literal);
        EXPECT_EQ(gResult.Text(), c.expected) << c.literal;
        EXPECT_EQ(gErrors.pendingNumber, 0) << c.literal;
    }
}

// With ESCAPE 0 even the doubled backslash is kept.
TEST_F(ExprTest, EscapeZeroLeavesLiteralsAsWritten) {
    gExpressionSettings.escape = 0;
    Evaluate(R"("a\tb\\")");
    EXPECT_EQ(gResult.Text(), R"(a\tb\\)");
}

// In file-name mode \t and \x41 stay as written, since paths hold backslashes, and ESCAPE 2 raises
// no 158 for them there.
TEST_F(ExprTest, FileNameModeOnlyHalvesDoubleBackslashes) {
    Evaluate(R"("C:\temp\\new\x41")", kToLineEnd, EvalMode::FileName);
    EXPECT_EQ(gResult.Text(), R"(C:\temp\new\x41)");
    gExpressionSettings.escape = 2;
    Evaluate(R"("C:\temp")", kToLineEnd, EvalMode::FileName);
    EXPECT_EQ(gResult.Text(), R"(C:\temp)");
    EXPECT_EQ(gErrors.pendingNumber, 0);
}

// ESCAPE 2 turns the escapes that are kept silently under the default into error 158. An unknown
// letter reports both characters, and a \x with only one hex digit reports just "\x".
TEST_F(ExprTest, EscapeTwoRaises158ForUnknownAndShortEscapes) {
    gExpressionSettings.escape = 2;
    const struct {
        const char* literal;
        const char* argument;
    } cases[] = {{R"("\y")", R"(\y)"}, {R"("ab\x4")", R"(\x)"}};
    for (const auto& c : cases) {
        gErrors.pendingNumber = 0;
        Evaluate(c.literal);
        EXPECT_EQ(gErrors.pendingNumber, 158) << c.literal;
        EXPECT_EQ(gErrors.pendingText, c.argument) << c.literal;
        EXPECT_TRUE(gResult.failed) << c.literal;
    }
    gErrors.pendingNumber = 0;
    Evaluate(R"("\xZZ\t")");  // a non-hexadecimal \x is no error
    EXPECT_EQ(gErrors.pendingNumber, 0);
    EXPECT_EQ(gResult.Text(), "\\xZZ\t");
}

}  // namespace
}  // namespace tandel
