// Where an operand ends: nesting, quotes, function tokens and binary line indexes.
#include <gtest/gtest.h>

#include <string_view>

#include "expr/operand_scanner.h"
#include "expr/value_types.h"

namespace tandel {
namespace {

using namespace std::string_view_literals;

struct ScanCase {
    std::string_view text;
    char delimiter;
    size_t end;
};

TEST(OperandEnd, TableOfOperands) {
    const ScanCase cases[] = {
        {"1+2"sv, ',', 1},
        {"\"a,b\",c"sv, ',', 5},
        {"\"a,b"sv, ',', 4},                 // an open quote runs to the end
        {"(1,2),3"sv, ',', 5},
        {"A%[1,2]*3"sv, ',', 7},
        {"@\x14,,,,x),1"sv, ',', 8},         // the line index after a definition-call token is binary
        {"$\xFE+,,,-1"sv, ',', 6},           // so is the one of a named constant
        {"@],1),2"sv, ',', 5},               // the function token is no bracket
        {"@)1),2"sv, ',', 4},                // nor a parenthesis
        {"a b"sv, kToLineEnd, 3},
        {"x)"sv, ')', 1},
        {"x\x15M4x2"sv, ')', 1},
        {"A:B"sv, ')', 1},
        {"a;b"sv, kPrintMode, 1},
        {"A%[]*B%[]"sv, kSingleOperand, 4},
        {"o,"sv, kSingleOperand, 1},
        {"1=2"sv, '=', 1},
    };
    for (const ScanCase& c : cases) EXPECT_EQ(FindOperandEnd(c.text, c.delimiter), c.end) << c.text;
}

TEST(ListComma, OnlyTopLevelCommasSeparateNames) {
    EXPECT_EQ(FindListComma("A%[2,3],B$"sv), 7u);
    EXPECT_EQ(FindListComma("@\x32X%,Y%),Z%"sv), 8u);
    EXPECT_EQ(FindListComma("A%"sv), 2u);
}

}  // namespace
}  // namespace tandel
