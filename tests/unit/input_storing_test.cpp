// INPUT's storing half: a typed line becomes the value of the target's kind.
#include "expr/input_storing.h"

#include "expr/array_tables.h"
#include "expr_fixture.h"

namespace tandel {
namespace {

// Clears the array stores and last-input registers, then declares one undimensioned variable of
// each kind, so every test starts from the same four targets.
class InputStoring : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        gArrays = ArrayStores{};
        gLastInput = LastInputRegisters{};
        AddVariable(VariableKind::Integer, "N%", {});
        AddVariable(VariableKind::Long, "L&", {});
        AddVariable(VariableKind::Float, "F!", {});
        AddVariable(VariableKind::String, "S$", {});
    }

    // The variable's value as the evaluator reads it.
    std::string ValueText(const std::string& name) {
        Evaluate(name);
        return gResult.Text();
    }
};

// Integer reading takes the leading digits after blanks and gives 0 when none start the line. Long
// accepts "$1F" as hexadecimal, 0x1F = 31. Float refuses "12abc" entirely and gives 0, and prints
// six decimals. A string keeps its blanks and comma unchanged.
TEST_F(InputStoring, EachKindConvertsTheLine) {
    const struct {
        const char* target;
        const char* line;
        const char* expected;
    } cases[] = {
        {"N%", "12abc", "12"},
        {"N%", "  -7", "-7"},
        {"N%", "abc", "0"},
        {"L&", "$1F", "31"},
        {"F!", "2.5", "2.500000"},
        {"F!", " -0.25", "-0.250000"},
        {"F!", "12abc", "0.000000"},
        {"S$", " Text, mit Komma ", " Text, mit Komma "},
    };
    for (const auto& c : cases) {
        StoreInputLine(context_, c.target, c.line);
        EXPECT_EQ(ValueText(c.target), c.expected) << c.target << " <- " << c.line;
    }
}

// Each store also writes the register for its own kind, holding the converted value: "5x" leaves
// 5.
TEST_F(InputStoring, TheLastInputRegistersKeepTheValueOfEachKind) {
    StoreInputLine(context_, "N%", "5x");
    StoreInputLine(context_, "L&", "-9");
    StoreInputLine(context_, "F!", "1.5");
    StoreInputLine(context_, "S$", "zwei");
    EXPECT_EQ(gLastInput.integer, 5);
    EXPECT_EQ(gLastInput.longInteger, -9);
    EXPECT_EQ(gLastInput.number, 1.5);
    EXPECT_EQ(gLastInput.text, "zwei");
}

TEST_F(InputStoring, ADynamicArrayGrowsToTheElement) {
    // The "*" bound declares a dynamic array. Storing into element 2 makes it grow, and element 1,
    // never written, reads as an empty string.
    ASSERT_TRUE(DeclareArray(context_, "D$", '$', "*"));
    StoreInputLine(context_, "D$[2]", "drei");
    EXPECT_EQ(ValueText("D$[2]"), "drei");
    EXPECT_EQ(ValueText("D$[1]"), "");
}

// An undeclared name stores nothing and leaves error 215 pending, with the name as its text.
TEST_F(InputStoring, AnUndeclaredTargetRaises215) {
    StoreInputLine(context_, "X%", "1");
    EXPECT_EQ(gErrors.pendingNumber, 215);
    EXPECT_EQ(gErrors.pendingText, "X%");
}

}  // namespace
}  // namespace tandel
