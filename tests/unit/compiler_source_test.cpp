// How the program writer reads source text and reports mistakes in it.
#include <gtest/gtest.h>

#include "compiler_test_support.h"

namespace tandel::compiler::test {
namespace {

struct TextCase {
    const char* name;
    std::string source;
    std::string expectedLine;
};

class SourceText : public testing::TestWithParam<TextCase> {};

// Only the first program line is compared. Source lines that yield no program line, such as the
// comment and empty line in one case, come before it and are skipped.
TEST_P(SourceText, ReachesTheLineAsWindows1252Bytes) {
    const std::vector<std::string> lines = DecodedLines(CompileOrFail(GetParam().source));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], GetParam().expectedLine);
}

// The four UTF-8 characters become the single bytes E4, DF, 80 and 9F, while bytes that are not
// valid UTF-8 pass through unchanged. Carriage returns, trailing blanks and the blanks after the
// keyword or raw token go. Blanks inside quotes and inside a raw token's operand text stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceText,
    testing::Values(
        TextCase{"Utf8IsConverted", "PRINT \"\xC3\xA4\xC3\x9F\xE2\x82\xAC\xC5\xB8\"", "\xA2\"\xE4\xDF\x80\x9F\""},
        TextCase{"ByteOrderMarkIsDropped", "\xEF\xBB\xBF" "PRINT \"\xC3\xBC\"", "\xA2\"\xFC\""},
        TextCase{"InvalidUtf8IsTakenAsWindows1252", "PRINT \"\xE4\x80\"", "\xA2\"\xE4\x80\""},
        TextCase{"CarriageReturnsAndTrailingBlanksAreDropped", "' note\r\n\r\nPRINT  \"a ,  b\" \t\r\n", "\xA2\"a ,  b\""},
        TextCase{"RawTokenKeepsOperandText", "#39 any text", "\x27" "any text"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct MistakeCase {
    const char* name;
    std::string source;
    int line;
    const char* messagePart;
};

class Mistakes : public testing::TestWithParam<MistakeCase> {};

// Exactly one diagnostic is expected, so a mistake must not also cause follow-up reports. The
// message only has to contain messagePart.
TEST_P(Mistakes, AreReportedWithTheirSourceLine) {
    const MistakeCase& c = GetParam();
    const Diagnostics diagnostics = DiagnosticsOf(c.source);
    ASSERT_EQ(diagnostics.size(), 1u) << Describe(diagnostics);
    EXPECT_EQ(diagnostics[0].sourceLine, c.line);
    EXPECT_NE(diagnostics[0].message.find(c.messagePart), std::string::npos) << diagnostics[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mistakes,
    testing::Values(
        MistakeCase{"UnknownStatement", "CLS\nFROB x", 2, "unknown statement 'FROB'"},
        MistakeCase{"UnclosedBlock", "CLS\nWHILE a% < 3", 2, "WHILE is never closed (ENDWHILE or WEND missing)"},
        MistakeCase{"TargetOnPlainStatement", "PRINT ->x y", 1, "carries no jump target"},
        MistakeCase{"UndefinedLabel", "CLS\n\nWHILE ->nowhere x", 3, "label 'nowhere' is not defined"},
        MistakeCase{"LabelDefinedTwice", "a:\nCLS\nA:", 3, "already defined on line 1"},
        MistakeCase{"TargetOutOfRange", "WHILE ->-2147483648 x", 1, "bad jump target"},
        MistakeCase{"TokenOutOfRange", "#256 x", 1, "bad token number"},
        MistakeCase{"OddHexDigits", "$LINE 271", 1, "bad hex bytes '271'"},
        MistakeCase{"UnclosedQuote", "$LINE \"abc", 1, "without closing quote"},
        MistakeCase{"RecordOver65535Bytes", "$LINE 65536*41", 1, "at most 65535"},
        MistakeCase{"StatementOver32767Bytes", "PRINT " + std::string(32767, 'x'), 1, "longer than 32767"},
        MistakeCase{"HeaderPatchPastTheHeader", "$HEADER 30 414243", 1, "reach past offset 31"},
        MistakeCase{"TruncateBeyondTheFile", "$TRUNCATE 999", 1, "cannot truncate"},
        MistakeCase{"UnknownForm", "$FORM H", 1, "unknown form"},
        MistakeCase{"UnknownDirective", "$FROB", 1, "unknown directive"},
        MistakeCase{"UnmappableCharacter", "PRINT \"\xE2\x86\x92\"", 1, "no Windows-1252 byte"}),
    [](const testing::TestParamInfo<MistakeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandel::compiler::test
