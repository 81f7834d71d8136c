// The expression syntax the program writer turns into the runtime's tokenized operands.
#include <gtest/gtest.h>

#include <algorithm>

#include "compiler_test_support.h"

namespace tandel::compiler::test {
namespace {

// expected holds the PRINT line's operand bytes, without the token byte that starts the line.
struct ExpressionCase {
    const char* name;
    const char* source;  // the operands of a PRINT line
    std::string expected;
};

class Expressions : public testing::TestWithParam<ExpressionCase> {};

// Each source is compiled as the operands of one PRINT statement. Only the first decoded line is
// checked, from its second byte on.
TEST_P(Expressions, BecomeTheTokenizedOperands) {
    const std::vector<std::string> lines = DecodedLines(CompileOrFail(std::string("PRINT ") + GetParam().source));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(1), GetParam().expected);
}

// Named operators become 0x15, a letter, a digit and '|'; the digit is 0 for AND and OR, 1 for
// comparisons, 3 for BOR, and 4 for MOD, the shifts and BAND. Built-in functions become '@' and
// their number as one byte, with the opening parenthesis dropped, so @#150 and @LEN both give
// 0x96. Method calls become '@' 0x13 with ':' in place of '('. Braces copy hex bytes as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, Expressions,
    testing::Values(
        ExpressionCase{"BlanksDropped", "a% + 2 * (b! - 1) ^ 2", "a%+2*(b!-1)^2"},
        ExpressionCase{"StringsAndEscapesAsWritten", "\"a  b\\t\" + x$", "\"a  b\\t\"+x$"},
        ExpressionCase{"ArraysAndWholeArrays", "a%[i%, 2] , n$[]", "a%[i%,2],n$[]"},
        ExpressionCase{"ComparisonsForCase", "a <> b, a <= b, a >= b", "a\x15#1|b,a\x15L1|b,a\x15G1|b"},
        ExpressionCase{"LogicalOperatorsBindWeakest", "a% < 1 AND b% Or c%", "a%<1\x15U0|b%\x15O0|c%"},
        ExpressionCase{"ArithmeticAndBitOperators", "a MOD b SHL c shr d BAND e BOR f",
                       "a\x15M4|b\x15l4|c\x15r4|d\x15" "a4|e\x15|3|f"},
        ExpressionCase{"BuiltInFunctionWithoutOpeningParenthesis", "@Addr(a%) + 1", "@\x32" "a%)+1"},
        ExpressionCase{"FunctionByNumber", "@#150(@#37(1))", "@\x96@%1))"},
        ExpressionCase{"SystemVariableByNumber", "$#130 + &#254", "$\x82+&\xFE"},
        ExpressionCase{"NumberLiteralsInOtherBases", "$FF + &17 + %101", "$FF+&17+%101"},
        ExpressionCase{"RawBytes", "{15 23 31 7C}1", "\x15#1|1"},
        ExpressionCase{"WordsStayApart", "#1 , a$ b$", "#1,a$ b$"},
        ExpressionCase{"ShapeSeparatorsAsWritten", "x1, (y - 1) - -5, 3; w, h", "x1,(y-1)--5,3;w,h"},
        ExpressionCase{"MethodCallWithArguments", "@o#.Area(1, .x!) + 1", "@\x13o#.Area:1,.x!)+1"},
        ExpressionCase{"MethodCallWithoutAt", "2 * o#.size() - .SUPER.size()", "2*@\x13o#.size:)-@\x13.SUPER.size:)"},
        ExpressionCase{"MethodCallOnAnElementByName", "@METHOD(k#[1].m: 3)", "@\x13k#[1].m:3)"},
        ExpressionCase{"MethodCallOnAnElement", "1 + k#[i%, @LEN(a$)].m(2)", "1+@\x13k#[i%,@\x96" "a$)].m:2)"},
        ExpressionCase{"MembersAndFractionsStayValues", ".x! + o#.y& * .5", ".x!+o#.y&*.5"},
        ExpressionCase{"NewWithConstructorArguments", "@NEW(circle, 2 * r!)", "@\xF5" "circle,2*r!)"}),
    [](const testing::TestParamInfo<ExpressionCase>& info) { return std::string(info.param.name); });

TEST(NamedConstants, AreReadThroughTheirLineWithTheValuesTypeCharacter) {
    const std::vector<std::string> lines = DecodedLines(CompileOrFail(
        "CONST Limit = 10\nCONST ratio = -1.5e3\nCONST title = \"a b\"\nPRINT limit, Ratio, TITLE\n"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "\x27      10");
    EXPECT_EQ(lines[2], "\x27      \"a b\"");
    EXPECT_EQ(lines[3], std::string("\xA2&\xFE\x01\0\0\0,!\xFE\x02\0\0\0,$\xFE\x03\0\0\0", 21));
}

// The procedure operand of @CALLBACK is the decimal text of its header line's index; a call
// written after it in the same line still gets its 4-byte index in the right place.
TEST(CallbackOperands, NameTheProcedureHeaderAsDecimalText) {
    // The program lines are 1 PRINT, 2 FUNCTION Twice, 3 its parameter line, 4 RETURN, 5 ENDPROC
    // and 6 PROC Later. The callback operand is therefore the text 6, and the call to Twice gets
    // 02 00 00 00.
    const std::vector<std::string> lines = DecodedLines(CompileOrFail(
        "PRINT @CALLBACK(later, -2) + @Twice(1)\nFUNCTION Twice(x%)\nRETURN x%\nENDPROC\n"
        "PROC Later(a%, b%)\nENDPROC\n"));
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(1), std::string("@\x11" "6,-2)+@\x14\x02\0\0\0" "1)", 16));
}

// A method member `m@` of CLASS c names the PROC or FUNCTION c.m by its header line, with
// its visibility kept; other members stay as written. A method call standing alone is one.
TEST(ClassLines, BindMethodsToTheLinesOfTheirProcedures) {
    const std::vector<std::string> lines = DecodedLines(CompileOrFail(
        "CLASS Shape = +n$(3), -draw@, area@\nVAR s# = @NEW(shape)\ns#.area(2)\nPRINT k#[@Shape.Area(1)].area()\n"
        "x! = s#.area(3)\n"
        "PROC shape.draw()\nENDPROC\nFUNCTION Shape.Area(f!)\nRETURN f!\nENDPROC\n"));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "\x31SHAPE=+n$(3),-DRAW_6@,AREA_8@");
    EXPECT_EQ(lines[2], "\x40@\x13s#.area:2)");
    // The call inside the element's index keeps its line index in the right place.
    EXPECT_EQ(lines[3], std::string("\xA2@\x13k#[@\x14\x08\0\0\0" "1)].area:)", 22));
    EXPECT_EQ(lines[4], "\xCEx!=@\x13s#.area:3)");
}

// messagePart only needs to occur somewhere in the diagnostic's text.
struct MistakeCase {
    const char* name;
    const char* source;
    const char* messagePart;
};

class ExpressionMistakes : public testing::TestWithParam<MistakeCase> {};

// Each mistake stands on the source's last line.
TEST_P(ExpressionMistakes, AreReportedOnTheirLine) {
    const std::string source = std::string("CLS\n") + GetParam().source;
    const Diagnostics diagnostics = DiagnosticsOf(source);
    ASSERT_EQ(diagnostics.size(), 1u) << Describe(diagnostics);
    EXPECT_EQ(diagnostics[0].sourceLine, 1 + std::count(source.begin(), source.end(), '\n'));
    EXPECT_NE(diagnostics[0].message.find(GetParam().messagePart), std::string::npos) << diagnostics[0].message;
}

// BadSystemVariableToken uses 256, one more than a byte holds, whereas &#254 in the expression
// cases compiles to the byte 0xFE.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionMistakes,
    testing::Values(MistakeCase{"OpenString", "PRINT \"abc", "string without closing quote"},
                    MistakeCase{"Unbalanced", "PRINT (a + b", "unbalanced"},
                    MistakeCase{"StrayClosing", "PRINT a)", "without its opening"},
                    MistakeCase{"CallWithoutParenthesis", "PRINT @addr", "'@' must be followed"},
                    MistakeCase{"UnknownFunction", "PRINT @nosuch(1)", "'nosuch' is not defined"},
                    MistakeCase{"BadRawBytes", "PRINT {1}", "bad hex"},
                    MistakeCase{"BadSystemVariableToken", "PRINT $#256", "bad system variable token"},
                    MistakeCase{"ConstantOfAnExpression", "CONST x = 1 + 2", "a constant's value"},
                    MistakeCase{"ConstantTwice", "CONST x = 1\nCONST X = 2", "already defined"},
                    MistakeCase{"DefinitionAsCallback", "DEF d(a&) = a&\nPRINT @CALLBACK(d, 1)", "cannot be a callback"},
                    MistakeCase{"MethodWithoutProcedure", "CLASS c = x!, m@", "'c.m' is not defined"},
                    MistakeCase{"DefinitionAsMethod", "DEF c.m(a&) = a&\nCLASS c = m@", "cannot be a callback or a method"},
                    MistakeCase{"BadMethodName", "CLASS c = x!, 1m@", "bad method '1m@'"}),
    [](const testing::TestParamInfo<MistakeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandel::compiler::test
