// Jump targets and labels as the program writer stores them.
#include <gtest/gtest.h>

#include <set>

#include "compiler_test_support.h"
#include "interp/statement_tokens.h"

namespace tandel::compiler::test {
namespace {

// Builds an expected line: the token byte, then the stored target as four little-endian bytes of
// its two's-complement value, then the operand text. For example, -5 becomes FB FF FF FF.
std::string LineWithTarget(uint8_t token, int32_t stored, std::string_view operands) {
    std::string line(1, char(token));
    for (int i = 0; i < 4; ++i) line += char(uint32_t(stored) >> (8 * i));
    return line + std::string(operands);
}

struct JumpCase {
    const char* name;
    const char* source;
    size_t line;  // 1-based program line holding the jump
    std::string expected;
};

class JumpTargets : public testing::TestWithParam<JumpCase> {};

// c.line is 1-based, so the line sits at index c.line - 1. The size assertion keeps that index in
// range.
TEST_P(JumpTargets, AreStoredAsTheTargetLineMinusOne) {
    const JumpCase& c = GetParam();
    const std::vector<std::string> lines = DecodedLines(CompileOrFail(c.source));
    ASSERT_GE(lines.size(), c.line);
    EXPECT_EQ(lines[c.line - 1], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JumpTargets,
    testing::Values(
        JumpCase{"ForwardLabel", "WHILE ->done a% < 3\nCLS\ndone:\n", 1, LineWithTarget(136, 2, "a%<3")},
        JumpCase{"BackwardLabel", "CLS\ntop:\nCLS\nWHILE ->top x\n", 4, LineWithTarget(136, 1, "x")},
        JumpCase{"LabelIgnoresCase", "Loop_1:\nBREAK ->LOOP_1\n", 2, LineWithTarget(60, 0, "")},
        JumpCase{"LineNumber", "ERRORPROC ->7 rest\n", 1, LineWithTarget(80, 6, "rest")},
        JumpCase{"NegativeLineNumber", "ERRORPROC ->-4\n", 1, LineWithTarget(80, -5, "")},
        JumpCase{"StoredValueAsItIs", "ERRORPROC ->=-5\n", 1, LineWithTarget(80, -5, "")},
        JumpCase{"LargestStoredValue", "ERRORPROC ->=2147483647\n", 1, LineWithTarget(80, 2147483647, "")},
        JumpCase{"RawTokenWithTarget", "#255 ->3 args\n", 1, LineWithTarget(255, 2, "args")},
        JumpCase{"RawTokenWithoutTarget", "#255 args\n", 1, "\xFF" "args"}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

// The blanks around the label are trimmed. The fourth line is the end line the writer appends.
TEST(Labels, BecomeCommentLinesWithTheLabelAndAColonAsWritten) {
    const std::vector<std::string> lines = DecodedLines(CompileOrFail("CLS\n  Main_Loop:  \nCLS\n"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "\x27Main_Loop:");
}

TEST(Keywords, EveryKeywordOfTheStatementTableGivesItsToken) {
    // Block lines without a target of their own need their partners (compiler_blocks_test).
    const std::set<std::string_view> needPartners{"REPEAT", "UNTIL", "SELECT", "ENDSELECT", "ENDIF",
                                                  "ENDWHILE", "WEND", "ENDPROC"};
    for (const StatementInfo& info : kStatementTable) {
        // Entries with no keyword cannot be written as source, so they are skipped. Keywords that
        // take a target get " ->1" so the line compiles on its own.
        if (info.keyword.empty() || needPartners.contains(info.keyword)) continue;
        const std::string source = std::string(info.keyword) + (info.jumpTarget ? " ->1" : "");
        const std::vector<std::string> lines = DecodedLines(CompileOrFail(source));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(uint8_t(lines[0][0]), info.token) << info.keyword;
    }
}

// Four lines result, the last being the appended end line. Lower and mixed case give the same
// tokens as upper case.
TEST(Keywords, AreCaseInsensitive) {
    const std::vector<std::string> lines = DecodedLines(CompileOrFail("cls\nPrint x\ndim% a\n"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "\x90");
    EXPECT_EQ(lines[1], "\xA2x");
    EXPECT_EQ(lines[2], "\xC8" "a");
}

}  // namespace
}  // namespace tandel::compiler::test
