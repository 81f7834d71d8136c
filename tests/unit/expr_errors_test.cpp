// The errors an evaluation raises, and that an ended evaluation leaves nothing behind.
#include "expr_fixture.h"

namespace tandel {
namespace {

// Builds a four-byte operator token: the lead byte, the operator's code, its priority digit and a
// trailing byte. The evaluator tests use the "M" code for MOD.
#define OP4(code, priority) "\x15" code priority "x"

// error is the number expected in gErrors.pendingNumber, and argument is the text reported with
// it, which is empty where that error carries none.
struct ErrorCase {
    const char* text;
    char delimiter;
    EvalMode mode;
    int32_t error;
    const char* argument;
};

// M# is declared as an area without memory, so reading it raises 243. A% and S$ serve as a known
// integer and a known string for the mode checks.
class EvaluationErrors : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        AddVariable(VariableKind::Integer, "A%", {5, 0, {}});
        AddVariable(VariableKind::String, "S$", {0, 0, "x"});
        AddVariable(VariableKind::Area, "M#", {});  // declared, no memory yet
    }
};

TEST_F(EvaluationErrors, TableOfErrors) {
    const ErrorCase cases[] = {
        {"*2", kToLineEnd, EvalMode::AnyType, 157, ""},
        {"=2", kToLineEnd, EvalMode::AnyType, 157, ""},
        {"-A%", kToLineEnd, EvalMode::AddressOf, 157, ""},  // an address cannot be negated
        {"0^2", kToLineEnd, EvalMode::AnyType, 200, ""},
        {"-8^0.5", kToLineEnd, EvalMode::AnyType, 200, ""},
        {"7/0", kToLineEnd, EvalMode::AnyType, 201, ""},
        {"7\\0", kToLineEnd, EvalMode::AnyType, 201, ""},
        {"7\\0.5", kToLineEnd, EvalMode::AnyType, 201, ""},
        {"7" OP4("M", "4") "0", kToLineEnd, EvalMode::AnyType, 201, ""},
        {"", ',', EvalMode::AnyType, 212, ""},
        {",5", ',', EvalMode::AnyType, 212, ""},
        {")", ')', EvalMode::AnyType, 212, ""},
        {"-", kToLineEnd, EvalMode::AnyType, 212, ""},
        {"1+", kToLineEnd, EvalMode::AnyType, 212, ""},
        {"B%", kToLineEnd, EvalMode::AnyType, 215, "B%"},
        {"1+b$", kToLineEnd, EvalMode::AnyType, 215, "b$"},
        {"X#", kToLineEnd, EvalMode::AnyType, 215, "X#"},
        {"A#.X%", kToLineEnd, EvalMode::AnyType, 215, "A#.X%"},
        {"5", kToLineEnd, EvalMode::StringExpected, 216, "5"},
        {"A%", kToLineEnd, EvalMode::FileName, 216, "A%"},
        {"S$", kToLineEnd, EvalMode::AddressOf, 216, "S$"},
        {"A%", kToLineEnd, EvalMode::Array, 216, "A%"},
        {"M#", kToLineEnd, EvalMode::AnyType, 243, ""},
        {"%102", kToLineEnd, EvalMode::AnyType, 100, ""},
        {"&18", kToLineEnd, EvalMode::AnyType, 100, ""},
        {"$1G", kToLineEnd, EvalMode::AnyType, 100, ""},
        {"!5", kToLineEnd, EvalMode::AnyType, 100, ""},
    };
    // Both error registers are cleared before each case, so a case that raised nothing cannot pass
    // on an earlier case's error. An operator top of 0 shows that a failed evaluation unwinds its
    // operator stack.
    for (const ErrorCase& c : cases) {
        gErrors.pendingNumber = 0;
        gErrors.pendingText.clear();
        Evaluate(c.text, c.delimiter, c.mode);
        EXPECT_EQ(gErrors.pendingNumber, c.error) << c.text;
        EXPECT_EQ(gErrors.pendingText, c.argument) << c.text;
        EXPECT_TRUE(gResult.failed) << c.text;
        EXPECT_EQ(gOperators.operatorTop, 0) << c.text;
    }
}

// The failure leaves the '+' pushed mid-expression. If it survived, the next evaluation would
// combine it with 5.
TEST_F(EvaluationErrors, AnEndedEvaluationLeavesNoOperatorForTheNextOne) {
    Evaluate("1+7/0");
    EXPECT_EQ(gErrors.pendingNumber, 201);
    Evaluate("5");
    EXPECT_EQ(gResult.Text(), "5");
    EXPECT_FALSE(gResult.failed);
}

// "1.2.3" raises 214 as a warning (report kind 1) and does not fail. The operand stays text, so
// '+' joins it with "x".
TEST_F(EvaluationErrors, AnInvalidNumberIsOnlyAWarningAndStaysText) {
    gErrors.lastReportKind = 0;
    gErrors.errorLevel = 0;  // warnings are reported but not fatal at this level
    Evaluate("1.2.3+\"x\"");
    EXPECT_EQ(gErrors.pendingNumber, 214);
    EXPECT_EQ(gErrors.pendingText, "1.2.3");
    EXPECT_EQ(gErrors.lastReportKind, 1);
    EXPECT_FALSE(gResult.failed);
    EXPECT_EQ(gResult.Text(), "1.2.3x");
}

// While the current statement token is 204 or 207, an unknown name such as B% raises no 215 and
// the evaluation does not fail.
TEST_F(EvaluationErrors, TheDeclarationStatementsTestNamesWithout215) {
    for (uint8_t token : {204, 207}) {
        gErrors.pendingNumber = 0;
        gInterpreter.currentToken = token;
        Evaluate("B%");
        EXPECT_EQ(gErrors.pendingNumber, 0) << int(token);
        EXPECT_FALSE(gResult.failed) << int(token);
    }
}

}  // namespace
}  // namespace tandel
