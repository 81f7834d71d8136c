// FORMAT's placeholder and picture languages, with English and German separators.
#include <gtest/gtest.h>

#include "expr/number_format.h"

namespace tandel {
namespace {

// Decimal point '.', grouping ',' and a currency writer that puts '$' before the amount and uses
// two decimals when the count is negative, so %m of 12.5 gives $12.50.
NumberSeparators English() {
    NumberSeparators separators{'.', ',', {}};
    separators.currency = [](double amount, int decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "$%.*f", decimals < 0 ? 2 : decimals, amount);
        return std::string(text);
    };
    return separators;
}

// Swaps the two separators and has no currency writer, so 1234567.891 under %n becomes
// 1.234.567,89.
NumberSeparators German() { return {',', '.', {}}; }

// One call of FormatPlaceholder: the format, both arguments it may read, and the expected text.
struct PlaceholderCase {
    const char* format;
    int32_t integer;
    double number;
    const char* text;  // nullptr: refused
};

TEST(NumberFormat, ReplacesTheOnePlaceholder) {
    const PlaceholderCase cases[] = {
        {"[%d]", 42, 0, "[42]"},
        {"[%5d]", 42, 0, "[   42]"},
        {"[%-5d]", 42, 0, "[42   ]"},
        {"[%.4d]", -42, 0, "[-0042]"},
        {"%u", -1, 0, "4294967295"},
        {"%x", 255, 0, "FF"},
        {"%.4X", 255, 0, "00FF"},
        {"%p", 4096, 0, "00001000"},
        {"%f", 0, 3.14159, "3.14"},
        {"%.3f", 0, -2.5, "-2.500"},
        {"%n", 0, 1234567.891, "1,234,567.89"},
        {"%.0n", 0, 999.5, "1,000"},
        {"%e", 0, 1234.5, "1.23450000000000E+003"},
        {"%.3e", 0, 0.000123, "1.23E-004"},
        {"%g", 0, 0.5, "0.5"},
        {"%g", 0, 1e20, "1E+020"},
        {"%m", 0, 12.5, "$12.50"},
        {"100%% of %d", 7, 0, "100% of 7"},
        {"%d and %d", 1, 0, nullptr},
        {"%s", 1, 0, nullptr},
        {"%b", 1, 0, nullptr},
        {"%*d", 1, 0, nullptr},
        {"%n%", 1, 1, nullptr},
        {"[%99999d]", 1, 0, nullptr},
    };
    // Both values go in each time and the placeholder picks one, so %u reads the integer -1 as
    // 4294967295 while %f reads the float 3.14159.
    for (const PlaceholderCase& c : cases) {
        const std::optional<std::string> text = FormatPlaceholder(c.format, {c.integer, c.number}, English());
        if (c.text) {
            EXPECT_EQ(text, std::string(c.text)) << c.format;
        } else if (std::string(c.format) == "[%99999d]") {
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(text->size(), 1026u);  // the width is capped
        } else {
            EXPECT_EQ(text, std::nullopt) << c.format;
        }
    }
}

TEST(NumberFormat, UsesTheUsersSeparators) {
    EXPECT_EQ(FormatPlaceholder("%n", {0, 1234567.891}, German()), "1.234.567,89");
    EXPECT_EQ(FormatPicture("#,##0.00", 1234.5, German()), "1.234,50");
}

struct PictureCase {
    const char* picture;
    double value;
    const char* text;
};

// A picture may have up to three ';' sections, for positive, negative and zero. An empty negative
// section falls back to the first section with a minus sign. Quoted text, apostrophed text and
// stray letters are copied as they stand, and an empty picture writes the plain value.
TEST(NumberFormat, WritesPictures) {
    const PictureCase cases[] = {
        {"0.00", 3.14159, "3.14"},
        {"#.##", 0.5, ".5"},
        {"0.##", 2, "2"},
        {"000", 7, "007"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"0.00;(0.00)", -3.5, "(3.50)"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00;;\"zero\"", -2, "-2.00"},
        {"\"Total: \"0.0 'EUR'", 9.26, "Total: 9.3 EUR"},
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"0.0E-0", 0.00126, "1.3E-3"},
        {"0.0E-00", 1500, "1.5E03"},
        {"", 0.1, "0.1"},
        {"x0x", 5, "x5x"},
    };
    for (const PictureCase& c : cases) EXPECT_EQ(FormatPicture(c.picture, c.value, English()), c.text) << c.picture;
}

}  // namespace
}  // namespace tandel
