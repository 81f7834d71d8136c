// Number texts under NUMWIDTH and DECIMALS, integers of doubles, and numbers read from strings.
#include <charconv>
#include <limits>
#include <string>

#include "expr/conversions.h"
#include "expr_fixture.h"

namespace tandel {
namespace {

struct FormatCase {
    int32_t numWidth;
    int32_t decimals;
    const char* text;
    const char* expected;
};

TEST_F(ExprTest, NumberTextsFollowNumwidthAndDecimals) {
    AddVariable(VariableKind::Integer, "A%", {42, 0, {}});
    AddVariable(VariableKind::Float, "F!", {0, -2.26, {}});
    const FormatCase cases[] = {
        {0, 6, "1/3", "0.333333"},
        {0, 2, "1/3", "0.33"},
        {0, 0, "2/3", "1"},
        {8, 2, "1/3", "    0.33"},
        {2, 2, "100/3", "33.33"},  // too narrow: no padding, no cut
        {6, 6, "A%", "    42"},
        {1, 6, "A%", "42"},
        {7, 1, "F!", "   -2.3"},
        {6, 6, "&17", "    15"},  // octal and binary literals take the integer's text
        {6, 6, "$1F", "31"},      // a hexadecimal one keeps the reader's plain text
        {6, 6, "12", "12"},       // a numeric literal keeps its own text
    };
    for (const FormatCase& c : cases) {
        gExpressionSettings.numWidth = c.numWidth;
        gExpressionSettings.decimals = c.decimals;
        Evaluate(c.text);
        EXPECT_EQ(gResult.Text(), c.expected) << c.text << " width " << c.numWidth << " decimals " << c.decimals;
    }
}

TEST(IntegerOfDouble, TruncatesTowardZeroAndKeepsTheLow32Bits) {
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {3.9, 3}, {-3.9, -3}, {2147483648.0, int32_t(0x80000000u)}, {4294967301.0, 5},
        {-4294967297.0, -1}, {1e19, 0}, {-1e19, 0},
        // the edges of the 32-bit range, where the direct conversion hands over to the 64-bit one
        {2147483647.9, 2147483647}, {-2147483648.9, int32_t(0x80000000u)}, {-2147483649.0, 2147483647},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        // the bits of the double, read directly: fractions, subnormals, the 2^63 edge, infinities
        {0.999, 0}, {-0.5, 0}, {-0.0, 0}, {4.9e-324, 0}, {4503599627370497.0, 1}, {-9007199254740994.0, -2},
        {9223372036854774784.0, -1024}, {-9223372036854774784.0, 1024}, {9223372036854775808.0, 0},
        {-9223372036854775808.0, 0}, {8589934591.0, -1}, {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(IntegerOfDouble(c.value), c.expected) << c.value;
}

// Short binary fractions are written without the library; every text must still be the one
// the library's correctly rounded conversion gives.
TEST(FormatFloat, WritesTheLibrarysFixedPointText) {
    const double values[] = {0.0, -0.0, 1.0, -1.0, 2.5, -2.5, 0.015625, -0.015625, 0.0078125, 1.25, 3.75,
                             1e-7, 0.1, 1.0 / 3, 123456789.5, 4294967295.0, 4294967295.5, 4294967296.0,
                             -4294967296.5, 1e15 + 0.5, 1e300, -1e300, 5e-324, 2147483648.25, 0.5, 0.9990234375};
    for (const int decimals : {0, 1, 2, 6, 9, 10, 12}) {
        for (const double value : values) {
            char expected[512];
            const std::to_chars_result end =
                std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed, decimals);
            ExpressionSettings settings;
            settings.decimals = decimals;
            std::string text;
            FormatFloat(value, settings, text);
            EXPECT_EQ(text, std::string(expected, end.ptr)) << value << " with " << decimals << " decimals";
        }
    }
}

TEST(NumbersOfString, CompleteIntegersHaveBothFormsOthersOnlyTheirLeadingDigits) {
    const struct {
        const char* text;
        int32_t integer;
        double number;
    } cases[] = {
        {"12", 12, 12},     {"  -7", -7, -7},   {"+8", 8, 8},        {"$1F", 31, 31},
        {"x1f", 31, 31},    {"0x10", 16, 16},   {"-$10", -16, -16},  {"$FFFFFFFF", -1, -1},
        {"3.5", 3, 0},      {"12abc", 12, 0},   {"7 ", 7, 0},        {"", 0, 0},
        {"abc", 0, 0},      {"2147483647", 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        const StringNumbers numbers = NumbersOfString(c.text);
        EXPECT_EQ(numbers.integer, c.integer) << c.text;
        EXPECT_EQ(numbers.number, c.number) << c.text;
    }
}

}  // namespace
}  // namespace tandel
