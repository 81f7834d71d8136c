// Block statements, procedures and calls: the targets the program writer computes, and its block errors.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler_test_support.h"

namespace tandel::compiler::test {
namespace {

// A program line as token, stored target (when the token carries one) and operand bytes.
struct ExpectedLine {
    // The token is the line's first byte. target stays empty for lines that store none, so Bytes
    // writes no target bytes for them.
    uint8_t token;
    std::optional<int32_t> target;
    std::string operands = "";
};

// Builds the bytes a decoded line should have: the token, then the target least significant byte
// first, then the operands. Target 5 gives 05 00 00 00, and a negative target gives its two's
// complement.
std::string Bytes(const ExpectedLine& line) {
    std::string bytes(1, char(line.token));
    if (line.target) {
        for (int i = 0; i < 4; ++i) bytes += char(uint32_t(*line.target) >> (8 * i));
    }
    return bytes + line.operands;
}

// name becomes the test's name, so it must be a valid identifier and unique among the cases. In
// ProcedureCalledBeforeAndAfterItsDefinition both calls store 2, which runs the parameter line
// that follows PROC's header. The header itself stores 5, so running into it skips to the CALL
// after ENDPROC. The procedure's name is stored upper-cased.
struct BlockCase {
    const char* name;
    const char* source;
    std::vector<ExpectedLine> lines;  // the program's lines before the end line
};

class Blocks : public testing::TestWithParam<BlockCase> {};

// The compiled program must have exactly one more line than the case lists; that extra line is the
// end line and is not compared. Every other line is compared byte for byte, and a failure names
// its 1-based program line.
TEST_P(Blocks, GetTheTargetsOfTheirStructure) {
    const std::vector<std::string> lines = DecodedLines(CompileOrFail(GetParam().source));
    ASSERT_EQ(lines.size(), GetParam().lines.size() + 1);
    for (size_t i = 0; i < GetParam().lines.size(); ++i) {
        EXPECT_EQ(lines[i], Bytes(GetParam().lines[i])) << "program line " << i + 1;
    }
}

// Targets: k - 1 makes line k run next; the closing line's own index continues after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blocks,
    testing::Values(
        BlockCase{"IfElseIfElse",
                  "IF a%\nCLS\nELSEIF b%\nCLS\nELSE\nCLS\nENDIF",
                  {{133, 2, "a%"}, {144, {}}, {243, 4, "b%"}, {144, {}}, {134, 6}, {144, {}}, {132, {}}}},
        BlockCase{"IfNotWithoutElse", "IFNOT a%\nCLS\nENDIF", {{135, 2, "a%"}, {144, {}}, {132, {}}}},
        BlockCase{"SingleLineIf",
                  "IF a% > 1 THEN x% = 2\nIFNOT a% then GOTO done\ndone:",
                  {{129, {}, "a%>1"}, {206, {}, "x%=2"}, {130, {}, "a%"}, {141, {}, "\"done\""}, {39, {}, "done:"}}},
        BlockCase{"WhileWithBreakInsideIf",
                  "WHILE a%\nIF b%\nBREAK\nENDIF\nENDWHILE\nCLS",
                  {{136, 5, "a%"}, {133, 3, "b%"}, {60, 5}, {132, {}}, {59, {}}, {144, {}}}},
        BlockCase{"WhileNotWend", "WHILENOT a%\nWEND", {{137, 2, "a%"}, {138, {}}}},
        BlockCase{"WhileLoopWithThreeOperands", "WHILELOOP 1, 10, 2\nENDWHILE", {{51, 2, "1,10,2"}, {59, {}}}},
        BlockCase{"RepeatUntilWithBreak",
                  "REPEAT\nBREAK\nUNTIL a%",
                  {{43, {}}, {60, 3}, {42, {}, "a%"}}},
        BlockCase{"SelectCaseOtherwise",
                  "SELECT n%\nCASE 1, > 4\nCLS\nCASE <> 3, <= 2, >= 9\nOTHERWISE\nCLS\nENDSELECT",
                  {{121, {}, "n%"},
                   {122, 3, "1,>4"},
                   {144, {}},
                   {122, 4, "\x15#1|3,\x15L1|2,\x15G1|9"},
                   {93, 6},
                   {144, {}},
                   {117, {}}}},
        BlockCase{"ProcedureCalledBeforeAndAfterItsDefinition",
                  "show(1, \"a\")\nPROC Show(a%, b$)\nRETURN\nENDPROC\nCALL show 2",
                  {{255, 2, "1,\"a\""}, {31, 5, "SHOW"}, {207, {}, "a%,b$"}, {139, {}}, {140, {}}, {255, 2, "2"}}},
        BlockCase{"FunctionCalledInAnExpression",
                  "r% = @sq(3) + 1\nFUNCTION sq(v%)\nRETURN v% * v%\nENDPROC",
                  {{206, {}, std::string("r%=@\x14\x02\0\0\0" "3)+1", 13)},
                   {143, 5, "SQ"},
                   {207, {}, "v%"},
                   {139, {}, "v%*v%"},
                   {140, {}}}},
        BlockCase{"DefinitionReadsItsParametersByType",
                  "DEF mix(a&, b$) = a& + b$\nPRINT @mix(1, \"x\")",
                  {{131, {}, "      2)@&1)+@$2)"}, {162, {}, std::string("@\x14\x01\0\0\0" "1,\"x\")", 12)}}},
        BlockCase{"DefinitionBoundToADllKeepsItsMark",
                  "DEF size(t&) = !\"k.dll\", \"lstrlenA\"\nDEF old(t&) = *\"k.dll\", \"f\"",
                  {{131, {}, "      1)!\"k.dll\",\"lstrlenA\""}, {131, {}, "      1)*\"k.dll\",\"f\""}}},
        BlockCase{"ErrorAndSubclassProcedures",
                  "ERRORPROC\nCLS\nENDPROC\nSUBCLASSPROC\nENDPROC",
                  {{80, 3}, {144, {}}, {140, {}}, {174, 5}, {140, {}}}},
        BlockCase{"ExplicitTargetsStayOutsideTheStructure",
                  "WHILE ->3 a%\nBREAK ->1\n#59",
                  {{136, 2, "a%"}, {60, 0}, {59, {}}}}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// sourceLine counts source lines from 1, and message must match the diagnostic's text exactly.
struct MistakeCase {
    const char* name;
    const char* source;
    int sourceLine;
    const char* message;
};

class BlockMistakes : public testing::TestWithParam<MistakeCase> {};

// The source must produce exactly one diagnostic, and Describe lists them when it does not. A
// mistake that also triggers a follow-on error therefore fails the case.
TEST_P(BlockMistakes, AreReportedWithTheirSourceLine) {
    const Diagnostics diagnostics = DiagnosticsOf(GetParam().source);
    ASSERT_EQ(diagnostics.size(), 1u) << Describe(diagnostics);
    EXPECT_EQ(diagnostics[0].sourceLine, GetParam().sourceLine);
    EXPECT_EQ(diagnostics[0].message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockMistakes,
    testing::Values(
        MistakeCase{"EndIfWithoutIf", "CLS\nENDIF", 2, "ENDIF without IF"},
        MistakeCase{"CrossedBlocks", "IF a%\nWHILE b%\nENDIF\nENDWHILE\nENDIF", 3,
                    "ENDIF inside the WHILE of line 2 (ENDWHILE or WEND expected first)"},
        MistakeCase{"Unclosed", "CLS\nSELECT a%\nCASE 1", 2, "SELECT is never closed (ENDSELECT missing)"},
        MistakeCase{"ElseIfAfterElse", "IF a%\nELSE\nELSEIF b%\nENDIF", 3, "ELSEIF after ELSE"},
        MistakeCase{"SecondOtherwise", "SELECT a%\nOTHERWISE\nOTHERWISE\nENDSELECT", 3, "second OTHERWISE in one SELECT"},
        MistakeCase{"BreakOutsideLoop", "IF a%\nBREAK\nENDIF", 2, "BREAK outside a loop"},
        MistakeCase{"NestedProcedure", "IF a%\nPROC p\nENDPROC\nENDIF", 2,
                    "PROC inside a block: procedures cannot be nested"},
        MistakeCase{"BlockAfterThen", "IF a% THEN WHILE b%", 1,
                    "THEN must be followed by one statement (no block, declaration, label or second IF)"},
        MistakeCase{"UndefinedProcedure", "CLS\nmissing(1)", 2, "'missing' is not defined"},
        MistakeCase{"ProcedureInAnExpression", "PROC p\nENDPROC\nx% = @p()", 3,
                    "PROC 'p' cannot be called in an expression (declare it with FUNCTION)"},
        MistakeCase{"DefinitionAsStatement", "DEF f(a%) = a%\nf(1)", 2, "DEF function 'f' is called only in expressions"},
        MistakeCase{"BuiltInName", "FUNCTION addr\nENDPROC", 1, "'addr' is the name of a built-in function"},
        MistakeCase{"UndefinedGotoLabel", "GOTO nowhere", 1, "label 'nowhere' is not defined"}),
    [](const testing::TestParamInfo<MistakeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandel::compiler::test
