// Declaring variables: the declaration list, VAR, parameter binding, scopes and the
// three upper-casing rules.
#include <cstring>

#include "expr_fixture.h"
#include "interp/statement_dispatch.h"

namespace tandel {
namespace {

class Declarations : public ExprTest {
protected:
    void Run(StatementToken token, std::string_view rest) {
        gInterpreter.currentToken = TokenByte(token);
        SetLineRest(rest);
        Statements()[TokenByte(token)](context_);
        gInterpreter.currentToken = 0;
    }

    // The value of a name by the lookup rule, or the error that reading it raises.
    std::string Read(std::string_view name) {
        gErrors.pendingNumber = 0;
        Evaluate(name);
        return gErrors.pendingNumber ? "error " + std::to_string(gErrors.pendingNumber) : gResult.Text();
    }
};

struct StatementCase {
    StatementToken token;
    const char* rest;
    int32_t error;
    const char* argument;
};

TEST_F(Declarations, TableOfStatementErrors) {
    const StatementCase cases[] = {
        {StatementToken::Declare, "", 131, ""},
        {StatementToken::Declare, ",A%", 122, ""},
        {StatementToken::Declare, "A", 122, "A"},
        {StatementToken::Declare, "A B%", 122, "A B%"},
        {StatementToken::Declare, "[3]", 122, "[3]"},
        {StatementToken::Declare, "A%,A%", 147, "A%"},
        {StatementToken::Declare, "a$, A$", 147, "A$"},
        {StatementToken::Var, "A%", 212, ""},
        {StatementToken::Var, "A=1", 122, "A"},
        {StatementToken::Var, "A% =1", 122, "A% "},
        {StatementToken::Var, ".X%=1", 0, ".X%"},
        {StatementToken::Var, "P#.X%=1", 145, "P#.X%"},
        {StatementToken::Var, "O#=1", 146, "O#"},
        {StatementToken::Var, "B%=Q%", 215, "Q%"},
    };
    for (const StatementCase& c : cases) {
        SetUp();
        gErrors.pendingText = "none";  // error 0 shows only by the text it records
        Run(c.token, c.rest);
        EXPECT_EQ(gErrors.pendingText, c.argument) << c.rest;
        if (c.error) {
            EXPECT_EQ(gErrors.pendingNumber, c.error) << c.rest;
        }
    }
}

TEST_F(Declarations, DeclaredVariablesStartEmpty) {
    Run(StatementToken::Declare, "a%, B&,c!, d$ ,E#");
    EXPECT_EQ(gErrors.pendingNumber, 0);
    EXPECT_EQ(Read("A%"), "0");
    EXPECT_EQ(Read("b&"), "0");
    EXPECT_EQ(Read("C!"), "0.000000");
    EXPECT_EQ(Read("D$"), "");
    EXPECT_EQ(Read("E#"), "error 243");  // an area without memory
    EXPECT_TRUE(gResult.argsExhausted);
}

TEST_F(Declarations, VarTakesTheValueOfItsExpression) {
    Run(StatementToken::Var, "n%=1+2");
    Run(StatementToken::Var, "t$=\"a\"+\"b\"");
    Run(StatementToken::Var, "F!=7/2");
    Run(StatementToken::Var, "L&=\"12\"");
    EXPECT_EQ(gErrors.pendingNumber, 0);
    EXPECT_EQ(Read("N%"), "3");
    EXPECT_EQ(Read("T$"), "ab");
    EXPECT_EQ(Read("F!"), "3.500000");
    EXPECT_EQ(Read("L&"), "0");  // a string literal's integer form is 0 and VAR takes it as it is
}

TEST_F(Declarations, EachStatementUpperCasesByItsOwnRule) {
    // lookups: 0xE9 becomes 0xC9; VAR keeps it (only a-z and the umlauts 0xE4 0xF6 0xFC);
    // the declaration list uses the system's upper-casing: like the lookup for 0xE8, but it
    // also turns 0x9A into 0x8A (Windows-1252), which the lookup rule leaves
    Run(StatementToken::Var, "\xE9%=1");
    EXPECT_EQ(Read("\xE9%"), "error 215");
    Run(StatementToken::Var, "\xE4%=2");
    EXPECT_EQ(Read("\xE4%"), "2");
    Run(StatementToken::Declare, "\xE8%");
    EXPECT_EQ(Read("\xE8%"), "0");
    EXPECT_EQ(Read("\xC8%"), "0");
    Run(StatementToken::Declare, "\x9A%");
    EXPECT_EQ(Read("\x9A%"), "error 215");
    EXPECT_EQ(Read("\x8A%"), "0");
}

TEST_F(Declarations, AScopeHidesTheOuterVariableUntilItIsTruncated) {
    Run(StatementToken::Var, "A%=1");
    const VariableCounts outer = gVariables.Counts();
    gVariables.scopeMarks = outer;  // as a procedure entry does
    Run(StatementToken::Declare, "A%");
    EXPECT_EQ(gErrors.pendingNumber, 0);
    Run(StatementToken::Var, "B%=A%+5");
    EXPECT_EQ(Read("B%"), "5");
    Run(StatementToken::Declare, "A%");
    EXPECT_EQ(gErrors.pendingNumber, 147);
    gVariables.TruncateTo(outer);
    gVariables.scopeMarks = {};
    EXPECT_EQ(Read("A%"), "1");
    EXPECT_EQ(Read("B%"), "error 215");
}

TEST_F(Declarations, ParametersBindToTheSlotsInOrder) {
    static uint8_t callerBytes[8];
    context_.strings[1] = "7x";
    context_.integers[1] = 7;
    context_.floats[2] = 2.5;
    context_.strings[3] = "text";
    context_.integers[4] = int32_t(reinterpret_cast<uintptr_t>(callerBytes));
    context_.kinds[4] = 's';
    context_.areaSizes[4] = 8;
    Run(StatementToken::BindParameters, "a%, f!, S$, M#");
    EXPECT_EQ(gErrors.pendingNumber, 0);
    EXPECT_EQ(Read("A%"), "7");
    EXPECT_EQ(Read("F!"), "2.500000");
    EXPECT_EQ(Read("S$"), "text");
    Evaluate("M#");
    EXPECT_EQ(gResult.resultInt, context_.integers[4]);
    EXPECT_EQ(gResult.resultAreaKind, 's');
    EXPECT_EQ(gResult.resultAreaSize, 8);
    EXPECT_EQ(gVariables.areas[1].ownedBlock, nullptr);  // the caller's memory is never freed here
}

TEST_F(Declarations, ArrayParametersMustBeWholeArrays) {
    Run(StatementToken::BindParameters, "A%[]");
    EXPECT_EQ(gErrors.pendingNumber, 216);
    EXPECT_EQ(gErrors.pendingText, "A%[]");
    SetUp();
    Run(StatementToken::BindParameters, "A%[3]");
    EXPECT_EQ(gErrors.pendingNumber, 216);
    EXPECT_EQ(gErrors.pendingText, "A%[3]");
}

TEST_F(Declarations, VarAddressGivesTheStorageOfScalars) {
    Run(StatementToken::Declare, "I%, S$, F!");
    Evaluate("@2 i% )");
    EXPECT_EQ(gResult.resultInt, int32_t(reinterpret_cast<uintptr_t>(&gVariables.ints[1].value)));
    Evaluate("@2F!)");
    EXPECT_EQ(gResult.resultInt, int32_t(reinterpret_cast<uintptr_t>(&gVariables.floats[1].value)));
    Evaluate("@2S$)");
    EXPECT_EQ(gResult.resultInt, 0);  // an empty text has no address
    const struct {
        const char* call;
        int32_t error;
    } errors[] = {{"@2P#.X%)", 200}, {"@2Q%)", 215}};
    for (const auto& e : errors) {
        gErrors.pendingNumber = 0;
        Evaluate(e.call);
        EXPECT_EQ(gErrors.pendingNumber, e.error) << e.call;
    }
}

TEST_F(Declarations, IntegerAddressesStayValidBelowTheTwoThousandthVariable) {
    Run(StatementToken::Declare, "FIRST%");
    const int32_t* first = &gVariables.ints[1].value;
    for (int i = 0; i < 1990; ++i) AddVariable(VariableKind::Integer, std::to_string(i).append("%"), {});
    EXPECT_EQ(&gVariables.ints[1].value, first);
}

}  // namespace
}  // namespace tandel
