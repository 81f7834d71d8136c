// What the evaluator keeps about the places of the line table: the scan of an operand and the
// variable its name found, which must give way whenever a table changes.
#include "expr/operand_facts.h"
#include "expr/operand_scanner.h"
#include "expr_fixture.h"
#include "interp/program.h"

namespace tandel {
namespace {

class KeptOperandFacts : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        gProgram.lines = {"", "A%+B%*2", "\"a,b\",C!", "X$"};
        gProgram.scrambled = false;
        gOperandFacts.Forget();
    }

    void TearDown() override {
        gProgram.lines = {std::string()};
        gProgram.scrambled = false;
        gOperandFacts.Forget();
    }

    // Evaluates line `index` of the table in place, as the statement loop hands it over.
    std::string EvaluateLine(int32_t index) {
        gErrors.pendingNumber = 0;
        gInterpreter.lineRest = gProgram.lines[size_t(index)];
        EvaluateExpression(context_, kToLineEnd, EvalMode::AnyType);
        return gErrors.pendingNumber ? "error " + std::to_string(gErrors.pendingNumber) : gResult.Text();
    }

    static std::string_view Line(int32_t index) { return gProgram.lines[size_t(index)]; }
};

TEST_F(KeptOperandFacts, OnlyPlacesInsideTheLineTableAreKept) {
    EXPECT_NE(gOperandFacts.FactsAt(Line(1), kToLineEnd), nullptr);
    EXPECT_NE(gOperandFacts.FactsAt(Line(1).substr(3), kToLineEnd), nullptr);
    const std::string copy(Line(1));
    EXPECT_EQ(gOperandFacts.FactsAt(copy, kToLineEnd), nullptr);
    EXPECT_EQ(gOperandFacts.FactsAt(std::string_view(), kToLineEnd), nullptr);
    // A view reaching beyond its line is no place of the table either.
    EXPECT_EQ(gOperandFacts.FactsAt(std::string_view(Line(1).data(), Line(1).size() + 1), kToLineEnd), nullptr);
    gProgram.scrambled = true;  // protected lines are read from a scratch copy
    gOperandFacts.Forget();
    EXPECT_EQ(gOperandFacts.FactsAt(Line(1), kToLineEnd), nullptr);
}

TEST_F(KeptOperandFacts, EachViewAndDelimiterIsAPlaceOfItsOwnWithTheScannersEnd) {
    const struct {
        int32_t line;
        size_t from;
        size_t length;
        char delimiter;
    } places[] = {
        {1, 0, 7, kToLineEnd}, {1, 3, 4, kToLineEnd}, {1, 3, 2, kToLineEnd}, {2, 0, 8, ','},
        {2, 0, 8, kPrintMode}, {2, 6, 2, ','},        {2, 0, 5, ')'},
    };
    for (int round = 0; round < 2; ++round) {  // made on first sight, found again on the second
        for (const auto& p : places) {
            const std::string_view view = Line(p.line).substr(p.from, p.length);
            const OperandFacts* facts = gOperandFacts.FactsAt(view, p.delimiter);
            ASSERT_NE(facts, nullptr);
            EXPECT_EQ(facts->end, FindOperandEnd(view, p.delimiter)) << view << " round " << round;
        }
    }
    OperandFacts* whole = gOperandFacts.FactsAt(Line(1), kToLineEnd);
    whole->variable = {'%', 1, 7};
    EXPECT_EQ(gOperandFacts.FactsAt(Line(1), kToLineEnd)->variable.index, 1);
    EXPECT_EQ(gOperandFacts.FactsAt(Line(1), ',')->variable.kind, 0);
    EXPECT_EQ(gOperandFacts.FactsAt(Line(1).substr(0, 6), kToLineEnd)->variable.kind, 0);
}

// A name read at the same place again finds the newest entry of its name after every
// declaration and every truncation, as the lookup does: a local declared after the name was
// first read hides the outer one, and the return of its procedure uncovers it again.
TEST_F(KeptOperandFacts, NamesFoundAtAPlaceFollowDeclarationsAndTruncations) {
    AddVariable(VariableKind::Integer, "A%", {1, 0, {}});
    AddVariable(VariableKind::Integer, "B%", {10, 0, {}});
    AddVariable(VariableKind::Float, "C!", {0, 0.5, {}});
    AddVariable(VariableKind::String, "X$", {0, 0, "outer"});
    EXPECT_EQ(EvaluateLine(1), "21.000000");
    EXPECT_EQ(EvaluateLine(1), "21.000000");
    const VariableCounts marks = gVariables.Counts();
    gVariables.scopeMarks = marks;  // as a procedure entry does
    AddVariable(VariableKind::Integer, "A%", {100, 0, {}});
    AddVariable(VariableKind::String, "X$", {0, 0, "inner"});
    EXPECT_EQ(EvaluateLine(1), "120.000000");
    EXPECT_EQ(EvaluateLine(3), "inner");
    gVariables.ints[gVariables.ints.Find("B%")].value = 20;  // a new value is read, not a kept one
    EXPECT_EQ(EvaluateLine(1), "140.000000");
    gVariables.TruncateTo(marks);
    gVariables.scopeMarks = {};
    EXPECT_EQ(EvaluateLine(1), "41.000000");
    EXPECT_EQ(EvaluateLine(3), "outer");
    gVariables.TruncateTo({});
    EXPECT_EQ(EvaluateLine(1), "error 215");
    // Tables replaced as a whole (CLEAR of a test fixture) keep nothing of the old ones either.
    AddVariable(VariableKind::Integer, "A%", {2, 0, {}});
    AddVariable(VariableKind::Integer, "B%", {3, 0, {}});
    EXPECT_EQ(EvaluateLine(1), "8.000000");
    gVariables = VariableTables{};
    AddVariable(VariableKind::Integer, "B%", {5, 0, {}});
    AddVariable(VariableKind::Integer, "A%", {4, 0, {}});
    EXPECT_EQ(EvaluateLine(1), "14.000000");
}

TEST(TableStamps, ChangeWithTheNamesAndAreNeverGivenTwice) {
    TVarTable<TVarInt> table(4);
    const uint64_t empty = table.Stamp();
    table.TruncateTo(0);  // nothing removed: the same names
    EXPECT_EQ(table.Stamp(), empty);
    table[0].value = 3;
    EXPECT_EQ(table.Stamp(), empty);
    table.Append({"A%", 1});
    const uint64_t one = table.Stamp();
    EXPECT_NE(one, empty);
    table.TruncateTo(0);
    EXPECT_NE(table.Stamp(), one);
    EXPECT_NE(table.Stamp(), empty);
    TVarTable<TVarInt> other(4);
    EXPECT_NE(other.Stamp(), table.Stamp());
    other = table;
    EXPECT_NE(other.Stamp(), table.Stamp());
}

}  // namespace
}  // namespace tandel
