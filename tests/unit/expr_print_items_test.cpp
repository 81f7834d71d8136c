// The text of one PRINT item: its field by type and settings, and what its separator adds.
#include <gtest/gtest.h>

#include "expr/print_items.h"

namespace tandel {
namespace {

ResultRegisters Item(ValueType type, int32_t integer, double number, const char* text, char separator) {
    ResultRegisters item;
    item.resultType = type;
    item.resultInt = integer;
    item.resultFloat = number;
    item.Text() = std::string(text);
    item.lastDelimiter = separator;
    return item;
}

TEST(PrintItems, FieldsFollowTypeWidthsAndSeparators) {
    const struct {
        ResultRegisters item;
        int32_t strWidth;
        int32_t numWidth;
        int32_t decimals;
        const char* expected;
    } cases[] = {
        {Item(ValueType::String, 0, 0, "A", ','), 0, 3, 6, "A "},
        {Item(ValueType::Int, 5, 5, "5", ';'), 0, 3, 6, "  5"},
        {Item(ValueType::String, 0, 0, "B", ' '), 0, 3, 6, "B\r\n"},
        {Item(ValueType::String, 0, 0, "ab", ';'), 4, 0, 6, "  ab"},
        {Item(ValueType::String, 0, 0, "longer", ';'), 4, 0, 6, "longer"},  // never cut
        {Item(ValueType::Long, -12345, -12345, "", ';'), 0, 3, 6, "-12345"},
        {Item(ValueType::Float, 3, 3.14159, "", ','), 0, 8, 2, "    3.14 "},
        {Item(ValueType::Float, 2, 2.5, "", ' '), 0, 0, 0, "2\r\n"},
        // A number written as a literal prints from its value, not from how it was written.
        {Item(ValueType::Int, 7, 7, "007", ';'), 0, 0, 6, "7"},
    };
    for (const auto& c : cases) {
        ExpressionSettings settings;
        settings.numWidth = c.numWidth;
        settings.decimals = c.decimals;
        EXPECT_EQ(PrintItemText(c.item, c.strWidth, settings), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace tandel
