// Values of expressions in the compiled operand form: priorities, reduction order, mixed
// strings and numbers, comparisons, literals, variables and what each leaves in the line rest.
#include <cstdint>

#include "expr/function_dispatch.h"
#include "expr_fixture.h"

namespace tandel {
namespace {

// Four-byte operator tokens as the compiler writes them: 0x15, code, priority digit, a byte.
#define OP4(code, priority) "\x15" code priority "x"

struct ValueCase {
    const char* text;
    ValueType type;
    int32_t integer;
    const char* str;
};

class ExpressionValues : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        AddVariable(VariableKind::Integer, "A%", {5, 0, {}});
        AddVariable(VariableKind::Long, "L&", {-7, 0, {}});
        AddVariable(VariableKind::Float, "F!", {0, 2.5, {}});
        AddVariable(VariableKind::String, "S$", {0, 0, "12"});
        AddVariable(VariableKind::String, "T$", {0, 0, "3.5"});
    }
};

TEST_F(ExpressionValues, TableOfExpressions) {
    const ValueCase cases[] = {
        // priorities and reduction from the left
        {"1+2*3", ValueType::Float, 7, "7.000000"},
        {"(1+2)*3", ValueType::Float, 9, "9.000000"},
        {"10-4-3", ValueType::Float, 3, "3.000000"},
        {"2^3^2", ValueType::Float, 64, "64.000000"},  // whole powers are exact
        {"-2^2", ValueType::Float, 4, "4.000000"},
        {"-2^3", ValueType::Float, -8, "-8.000000"},
        {"2*3^2", ValueType::Float, 18, "18.000000"},
        {"8/2/2", ValueType::Float, 2, "2.000000"},
        {"1+2=3", ValueType::Int, 1, "1.000000"},
        {"1+((2))", ValueType::Float, 3, "3.000000"},
        {"+4", ValueType::Long, 4, "4"},
        {"-A%", ValueType::Int, -5, "-5"},
        // the priority digit of a four-byte token decides, not its code
        {"1+3" OP4("M", "4") "2", ValueType::Float, 2, "2.000000"},
        {"1+3" OP4("M", "1") "2", ValueType::Float, 0, "0.000000"},
        // strings and numbers mixed
        {"\"ab\"+\"cd\"", ValueType::String, 0, "abcd"},
        {"1+\"x\"", ValueType::String, 0, "1x"},
        {"\"x\"+1", ValueType::Float, 1, "1.000000"},
        {"A%+\"x\"", ValueType::String, 0, "5x"},
        {"-\"x\"", ValueType::String, 0, "-x"},
        // integer division and MOD
        {"7\\2", ValueType::Int, 3, "3.000000"},
        {"-7\\2", ValueType::Int, -3, "-3.000000"},
        {"-7" OP4("M", "4") "2", ValueType::Float, -1, "-1.000000"},
        {"7" OP4("M", "4") "-2", ValueType::Float, 1, "1.000000"},
        // comparisons: strings by byte order when the right side is a string
        {"\"abc\"<\"abd\"", ValueType::Int, 1, "1.000000"},
        {"\"B\"<\"a\"", ValueType::Int, 1, "1.000000"},
        {"\"ab\"<\"abc\"", ValueType::Int, 1, "1.000000"},
        {"\"\xE4\">\"z\"", ValueType::Int, 1, "1.000000"},
        {"\"a\"" OP4("#", "2") "\"a\"", ValueType::Int, 0, "0.000000"},
        {"2" OP4("G", "2") "2", ValueType::Int, 1, "1.000000"},
        {"3" OP4("L", "2") "2", ValueType::Int, 0, "0.000000"},
        {"S$=12", ValueType::Int, 1, "1.000000"},
        // logic, bits and shifts
        {"2" OP4("U", "1") "0", ValueType::Int, 0, "0.000000"},
        {"0" OP4("O", "1") "0.5", ValueType::Int, 1, "1.000000"},
        {"12" OP4("a", "2") "10", ValueType::Int, 8, "8.000000"},
        {"12" OP4("|", "2") "3", ValueType::Int, 15, "15.000000"},
        {"1" OP4("l", "2") "33", ValueType::Int, 2, "2.000000"},
        {"-1" OP4("r", "2") "28", ValueType::Int, 15, "15.000000"},
        {"5" OP4("?", "2") "9", ValueType::Long, 9, "9.000000"},
        // literals
        {"12", ValueType::Long, 12, "12"},
        {"1.5", ValueType::Float, 1, "1.5"},
        {"1e3", ValueType::Long, 1000, "1e3"},
        {"\"\"", ValueType::String, 0, ""},
        // variables and their derived forms
        {"A%", ValueType::Int, 5, "5"},
        {"a%", ValueType::Int, 5, "5"},
        {"L&", ValueType::Long, -7, "-7"},
        {"F!", ValueType::Float, 2, "2.500000"},
        {"S$", ValueType::String, 12, "12"},
        {"T$", ValueType::String, 3, "3.5"},
        {"S$+1", ValueType::Float, 13, "13.000000"},
        {"T$+1", ValueType::Float, 1, "1.000000"},
        // number literals with a type character
        {"$1F", ValueType::Long, 31, "31"},
        {"&17", ValueType::Long, 15, "15"},
        {"%101", ValueType::Long, 5, "5"},
        {"$1F+1", ValueType::Float, 32, "32.000000"},
    };
    for (const ValueCase& c : cases) {
        Evaluate(c.text);
        EXPECT_EQ(gErrors.pendingNumber, 0) << c.text;
        EXPECT_EQ(int(gResult.resultType), int(c.type)) << c.text;
        EXPECT_EQ(gResult.resultInt, c.integer) << c.text;
        EXPECT_EQ(gResult.Text(), c.str) << c.text;
        EXPECT_EQ(LineRest(), "") << c.text;
        EXPECT_EQ(gOperators.operatorTop, 0) << c.text;
    }
}

// Decimal literals keep their parse by text in a small table: more literals than it has
// places, read in turn twice, must each keep their own value when they share a place.
TEST_F(ExpressionValues, DecimalLiteralsKeepTheirOwnValuesWhenTheyShareACachePlace) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < 200; ++n) {
            const std::string literal = std::to_string(n) + ".25";
            Evaluate(literal);
            EXPECT_EQ(gResult.resultFloat, n + 0.25) << literal;
            EXPECT_EQ(gResult.Text(), literal);
        }
    }
    Evaluate("123456789012345678901234.5");  // longer than the table keeps
    EXPECT_EQ(gResult.resultFloat, 123456789012345678901234.5);
    Evaluate("1.5x");  // not a number: the warning comes on every read
    EXPECT_EQ(gErrors.pendingNumber, 214);
    gErrors.pendingNumber = 0;
    Evaluate("1.5x");
    EXPECT_EQ(gErrors.pendingNumber, 214);
}

TEST_F(ExpressionValues, FloatFormsFollowTheirSource) {
    Evaluate("S$");
    EXPECT_EQ(gResult.resultFloat, 12.0);
    Evaluate("T$");
    EXPECT_EQ(gResult.resultFloat, 0.0);  // not a complete integer
    Evaluate("\"x\"");
    EXPECT_EQ(gResult.resultFloat, 0.0);
    Evaluate("7/2");
    EXPECT_EQ(gResult.resultFloat, 3.5);
}

TEST_F(ExpressionValues, ANumberKeepsTheTextOfTheSettingsItWasReadUnder) {
    // F! waits as a left operand while the parenthesis sets DECIMALS to 2 (SET gives the old 6)
    Evaluate("F!+(@\x18\"DECIMALS\",2)+\"x\")");
    EXPECT_EQ(gResult.Text(), "2.5000006x");
    Evaluate("F!+\"x\"");
    EXPECT_EQ(gResult.Text(), "2.50x");
}

// A number's text is made only when something reads it, which may be statements later.
TEST_F(ExpressionValues, AResultsTextReadLaterIsTheTextOfItsEvaluation) {
    Evaluate("F!*2");
    const ResultRegisters copy = gResult;
    gExpressionSettings.decimals = 2;
    gExpressionSettings.numWidth = 12;
    EXPECT_EQ(gResult.Text(), "5.000000");
    EXPECT_EQ(copy.Text(), "5.000000");
    Evaluate("F!*2");
    EXPECT_EQ(gResult.Text(), "        5.00");
}

TEST_F(ExpressionValues, OnlyAQuotedFirstOperandIsAStringLiteral) {
    EXPECT_TRUE(Evaluate("\"a\"+S$"));
    EXPECT_FALSE(Evaluate("S$+\"a\""));
    EXPECT_FALSE(Evaluate("(\"a\")"));
}

struct RestCase {
    const char* text;
    char delimiter;
    const char* value;
    const char* rest;
    char lastDelimiter;
};

TEST_F(ExpressionValues, WhatEachDelimiterConsumes) {
    const RestCase cases[] = {
        {"1,2)", ',', "1", "2)", ','},
        {"1+1,2)", ',', "2.000000", "2)", ','},
        {"(1),2", ',', "1", "2", ','},
        {"2)", ')', "2", "", ')'},
        {"1-2", '-', "1", "2", '-'},
        {"1+2-3", '-', "3.000000", "3", '-'},
        {"5=6", '=', "5", "6", '='},
        {"7>8", '>', "7", "8", '>'},
        {"1,2", kPrintMode, "1", "2", ','},
        {"1;2", kPrintMode, "1", "2", ';'},
        {"1+2;3", kPrintMode, "3.000000", "3", ';'},
        {"A%[]*B%[]", kSingleOperand, "A%[]", "B%[]", '*'},
        {"@2A%),9", ',', nullptr, "9", ','},  // a call of token 50: the rest after its ')'
        {"()", kToLineEnd, "", "", ' '},
    };
    gInterpreter.currentToken = 204;  // the unknown array name is no error here
    for (const RestCase& c : cases) {
        Evaluate(c.text, c.delimiter);
        if (c.value) {
            EXPECT_EQ(gResult.Text(), c.value) << c.text;
        }
        EXPECT_EQ(LineRest(), c.rest) << c.text;
        EXPECT_EQ(gResult.lastDelimiter, c.lastDelimiter) << c.text;
    }
}

TEST_F(ExpressionValues, PrintModeReportsTheEndOfTheItems) {
    SetLineRest("1,2");
    EvaluateExpression(context_, kPrintMode, EvalMode::AnyType);
    EXPECT_FALSE(gResult.argsExhausted);
    EvaluateExpression(context_, kPrintMode, EvalMode::AnyType);
    EXPECT_TRUE(gResult.argsExhausted);
    EXPECT_EQ(gResult.lastDelimiter, ' ');
    Evaluate("3;", kPrintMode);
    EXPECT_TRUE(gResult.argsExhausted);
    EXPECT_EQ(gResult.lastDelimiter, ';');
}

TEST_F(ExpressionValues, AddressOfModeGivesTheStorageOfIntegerVariables) {
    Evaluate("L&", kToLineEnd, EvalMode::AddressOf);
    EXPECT_EQ(int(gResult.resultType), int(ValueType::Address));
    EXPECT_EQ(gResult.resultInt, int32_t(reinterpret_cast<uintptr_t>(&gVariables.longs[1].value)));
    // the call of FuncVarAddress (token 50) agrees
    Evaluate("@2L&)");
    EXPECT_EQ(int(gResult.resultType), int(ValueType::Long));
    EXPECT_EQ(gResult.resultInt, int32_t(reinterpret_cast<uintptr_t>(&gVariables.longs[1].value)));
}

TEST_F(ExpressionValues, FunctionArgumentsAreALevelOfTheirOwn) {
    // the '+' pushed before the call must not be reduced by the argument's evaluation
    Evaluate("1+@2A%)*0");
    EXPECT_EQ(gResult.resultInt, 1);
    EXPECT_EQ(gOperators.operatorTop, 0);
}

TEST_F(ExpressionValues, AFunctionTokenWithoutHandlerRaises101) {
    Evaluate("@`1)");  // token 96 has no handler
    EXPECT_EQ(gErrors.pendingNumber, 101);
    EXPECT_TRUE(gResult.failed);
}

}  // namespace
}  // namespace tandel
