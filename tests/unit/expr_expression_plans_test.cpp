// A place of the line table evaluated again plays back the plan its first evaluation made: every
// register must come out as the evaluation itself leaves it, errors and print lists included.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "expr/array_tables.h"
#include "expr/expression_plans.h"
#include "expr_fixture.h"
#include "interp/program.h"

namespace tandel {
namespace {

// Everything an evaluation leaves for the statement that called it.
struct Registers {
    bool failed;
    int32_t integer;
    double number;
    ValueType type;
    std::string text;
    char lastDelimiter;
    bool argsExhausted;
    std::string lastOperand;
    std::ptrdiff_t restOffset;  // from the line's start; -1 for an empty view without a place
    size_t restLength;
    int32_t operatorTop;
    int32_t error;
    bool startsWithStringLiteral;  // what the evaluator returns

    bool operator==(const Registers&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Registers& r) {
    return out << "failed=" << r.failed << " int=" << r.integer << " float=" << r.number << " type=" << int(r.type)
               << " text=" << r.text << " delimiter='" << r.lastDelimiter << "' exhausted=" << r.argsExhausted
               << " operand=" << r.lastOperand << " rest=" << r.restOffset << "+" << r.restLength
               << " top=" << r.operatorTop << " error=" << r.error << " literal=" << r.startsWithStringLiteral;
}

class ExpressionPlans : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        gProgram.scrambled = false;
        AddVariable(VariableKind::Integer, "A%", {7, 0, {}});
        AddVariable(VariableKind::Integer, "B%", {-3, 0, {}});
        AddVariable(VariableKind::Long, "L&", {100000, 0, {}});
        AddVariable(VariableKind::Integer, "Z%", {0, 0, {}});
        AddVariable(VariableKind::Float, "F!", {0, 2.5, {}});
        AddVariable(VariableKind::String, "S$", {0, 0, "text"});
        DeclareElements("N%", '%', {10, 20, 30, 40});
        DeclareElements("X!", '!', {0.5, 1.5});
        ASSERT_TRUE(DeclareArray(context_, "T$", '$', "1"));
    }

    // A fixed array of numbers with these elements.
    template <class Number>
    void DeclareElements(const std::string& name, char kind, std::initializer_list<Number> values) {
        ASSERT_TRUE(DeclareArray(context_, name, kind, std::to_string(values.size() - 1)));
        const TVarArr& array = gArrays.arrays[gArrays.arrays.Count()];
        int32_t linear = 0;
        for (const Number value : values) {
            VisitStore(kind, [&](auto& store) {
                if constexpr (!std::is_same_v<decltype(store.Fixed(array, 0)), std::string&>)
                    store.Fixed(array, linear) = value;
            });
            ++linear;
        }
    }

    void TearDown() override { gProgram.lines = {std::string()}; }

    // Evaluates a line in place, as a statement hands it over, with the print registers as a
    // list leaves them before its next item.
    Registers EvaluateLine(int32_t index, char delimiter, EvalMode mode) {
        gErrors.pendingNumber = 0;
        gResult.argsExhausted = false;
        gResult.lastOperandText = "before";
        gInterpreter.currentLine = index;
        const std::string& line = gProgram.lines[size_t(index)];
        gInterpreter.lineRest = line;
        const bool literal = EvaluateExpression(context_, delimiter, mode);
        const std::string_view rest = gInterpreter.lineRest;
        return {gResult.failed,
                gResult.resultInt,
                gResult.resultFloat,
                gResult.resultType,
                gResult.Text(),
                gResult.lastDelimiter,
                gResult.argsExhausted,
                gResult.lastOperandText,
                rest.data() ? rest.data() - line.data() : -1,
                rest.size(),
                gOperators.operatorTop,
                gErrors.pendingNumber,
                literal};
    }
};

TEST_F(ExpressionPlans, APlayedPlanLeavesWhatTheEvaluationLeft) {
    const struct {
        const char* text;
        char delimiter;
        EvalMode mode;
        bool plannable;
    } cases[] = {
        {"A%+B%*2", kToLineEnd, EvalMode::AnyType, true},
        {"F!*0.5+1.25", kToLineEnd, EvalMode::Numeric, true},
        {"1.50", kToLineEnd, EvalMode::AnyType, true},  // a lone literal keeps its own text
        {"L&", kToLineEnd, EvalMode::AnyType, true},
        {"A%-1,B%", ',', EvalMode::AnyType, true},
        {"A%*2),9", ')', EvalMode::AnyType, true},
        {"A%<B%+10", kToLineEnd, EvalMode::AnyType, true},
        {"A% B%", kToLineEnd, EvalMode::AnyType, false},  // one name with a blank: 215
        {"A%,B%", kPrintMode, EvalMode::AnyType, true},
        {"A%;B%", kPrintMode, EvalMode::AnyType, true},
        {"A%+1,", kPrintMode, EvalMode::AnyType, true},
        {"B%*A%", kPrintMode, EvalMode::AnyType, true},
        {"1+2+3+4+5+6+7+8+9", kToLineEnd, EvalMode::AnyType, false},  // longer than a plan
        {"-A%+1", kToLineEnd, EvalMode::AnyType, false},
        {"(A%+1)*2", kToLineEnd, EvalMode::AnyType, false},
        {"S$+S$", kToLineEnd, EvalMode::AnyType, true},
        {"S$<S$+S$,A%", ',', EvalMode::AnyType, true},
        {"S$+\"x\"", kToLineEnd, EvalMode::AnyType, true},
        {"\"a\\tb\"<S$,1", ',', EvalMode::AnyType, true},  // a quoted text first, with an escape
        {"A%+Q%", kToLineEnd, EvalMode::AnyType, false},  // 215 for the unknown name
        {"A%+1", kToLineEnd, EvalMode::StringExpected, false},
        {"A%+N%[A%-6]*2", kToLineEnd, EvalMode::AnyType, true},  // an element with a planned index
        {"N%[B%+5]", ',', EvalMode::AnyType, true},
        {"X![1]*2+N%[0]", kToLineEnd, EvalMode::Numeric, true},
        {"N%[3],A%", kPrintMode, EvalMode::AnyType, true},
        {"A%+N%[B%+5]", kPrintMode, EvalMode::AnyType, true},
        {"N%[A%]+1", kToLineEnd, EvalMode::AnyType, false},  // 233: beyond the last element
        {"N%[1,0]+1", kToLineEnd, EvalMode::AnyType, false},  // two indices
        {"N%[(1)]+1", kToLineEnd, EvalMode::AnyType, false},  // an index without a plan
        {"T$[0]+A%", kToLineEnd, EvalMode::AnyType, false},  // an element of strings
    };
    // The line table is made once, as the loader makes it.
    gProgram.lines = {""};
    for (const auto& c : cases) gProgram.lines.emplace_back(c.text);
    for (int32_t index = 1; const auto& c : cases) {
        const Registers first = EvaluateLine(index, c.delimiter, c.mode);
        const Registers again = EvaluateLine(index, c.delimiter, c.mode);
        EXPECT_EQ(first, again) << c.text;
        const ExpressionPlan* plan = FindExpressionPlan(gProgram.lines[size_t(index++)], c.delimiter, c.mode);
        EXPECT_EQ(plan != nullptr && plan->plannable, c.plannable) << c.text;
    }
}

// An error met while a plan plays back (the plan was made while Z% was 1) leaves the registers
// as the evaluation meeting it leaves them: a division by 0, an element beyond the array's end.
TEST_F(ExpressionPlans, AnErrorInAPlayedPlanLeavesWhatTheEvaluationLeft) {
    const struct {
        const char* text;
        char delimiter;
        int32_t error;
    } cases[] = {
        {"A%/Z%+1", kToLineEnd, 201},  // in the middle of the chain
        {"A%+1/Z%", kToLineEnd, 201},  // at its end
        {"B%*2+A%\\Z%,1", ',', 201},
        {"A%+A%/Z%", kPrintMode, 201},
        {"A%*N%[4-Z%]+1", kToLineEnd, 233},
        {"N%[4-Z%]+1", ',', 233},
        {"A%+N%[4-Z%]", kPrintMode, 233},
    };
    gProgram.lines = {""};
    for (const auto& c : cases) gProgram.lines.emplace_back(c.text);
    int32_t& divisor = gVariables.ints[gVariables.ints.Find("Z%")].value;
    for (int32_t index = 1; const auto& c : cases) {
        divisor = 1;
        EvaluateLine(index, c.delimiter, EvalMode::AnyType);
        ASSERT_NE(FindExpressionPlan(gProgram.lines[size_t(index)], c.delimiter, EvalMode::AnyType), nullptr);
        divisor = 0;
        const Registers played = EvaluateLine(index, c.delimiter, EvalMode::AnyType);
        ForgetExpressionPlans();
        const Registers evaluated = EvaluateLine(index, c.delimiter, EvalMode::AnyType);
        EXPECT_EQ(played, evaluated) << c.text;
        EXPECT_EQ(played.error, c.error) << c.text;
        ++index;
    }
}

// A name the plan found is looked up again once its table has changed: a local declared after
// the first evaluation hides the entry the plan read, its procedure's return uncovers it, and a
// name no longer declared is an error as before.
TEST_F(ExpressionPlans, APlanReadsTheNewestEntryOfEachName) {
    gProgram.lines = {"", "A%*10+B%"};
    EXPECT_EQ(EvaluateLine(1, kToLineEnd, EvalMode::AnyType).integer, 67);
    const VariableCounts marks = gVariables.Counts();
    gVariables.scopeMarks = marks;  // as a procedure entry does
    AddVariable(VariableKind::Integer, "B%", {5, 0, {}});
    EXPECT_EQ(EvaluateLine(1, kToLineEnd, EvalMode::AnyType).integer, 75);
    gVariables.TruncateTo(marks);
    gVariables.scopeMarks = {};
    EXPECT_EQ(EvaluateLine(1, kToLineEnd, EvalMode::AnyType).integer, 67);
    gVariables = VariableTables{};
    AddVariable(VariableKind::Integer, "A%", {1, 0, {}});
    EXPECT_EQ(EvaluateLine(1, kToLineEnd, EvalMode::AnyType).error, 215);
}

// A quoted text is read anew each time a plan plays: its escapes follow the setting of the moment.
TEST_F(ExpressionPlans, AQuotedTextFollowsTheEscapeSettingOfTheMoment) {
    gProgram.lines = {"", "\"a\\tb\"+S$"};
    gExpressionSettings.escape = 0;
    EXPECT_EQ(EvaluateLine(1, kToLineEnd, EvalMode::AnyType).text, "a\\tbtext");
    gExpressionSettings.escape = 1;
    const Registers played = EvaluateLine(1, kToLineEnd, EvalMode::AnyType);
    ForgetExpressionPlans();
    EXPECT_EQ(played, EvaluateLine(1, kToLineEnd, EvalMode::AnyType));
    EXPECT_EQ(played.text, "a\tbtext");
}

// An element's array is looked up again once the array table has changed: a local array of
// the same name hides the one the plan read until its procedure returns.
TEST_F(ExpressionPlans, APlanReadsTheNewestArrayOfEachName) {
    gProgram.lines = {"", "N%[1]+A%"};
    EXPECT_EQ(EvaluateLine(1, kToLineEnd, EvalMode::AnyType).integer, 27);
    const int32_t marks = gArrays.arrays.Count();
    gArrays.scopeMark = marks;  // as a procedure entry does
    DeclareElements("N%", '%', {1, 2});
    EXPECT_EQ(EvaluateLine(1, kToLineEnd, EvalMode::AnyType).integer, 9);
    gArrays.arrays.TruncateTo(marks);
    gArrays.scopeMark = 0;
    EXPECT_EQ(EvaluateLine(1, kToLineEnd, EvalMode::AnyType).integer, 27);
}

// Protected programs keep nothing about their lines; neither does a copy of a line.
TEST_F(ExpressionPlans, NoPlanIsKeptOutsideThePlainLineTable) {
    gProgram.lines = {"", "A%+1"};
    gProgram.scrambled = true;
    EvaluateLine(1, kToLineEnd, EvalMode::AnyType);
    gProgram.scrambled = false;
    EXPECT_EQ(FindExpressionPlan(gProgram.lines[1], kToLineEnd, EvalMode::AnyType), nullptr);
    EXPECT_EQ(Evaluate(gProgram.lines[1]), false);
    EXPECT_EQ(gResult.resultInt, 8);
    EXPECT_EQ(FindExpressionPlan(gProgram.lines[1], kToLineEnd, EvalMode::AnyType), nullptr);
}

}  // namespace
}  // namespace tandel
