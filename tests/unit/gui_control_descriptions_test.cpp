// The texts programs describe controls with: GRIDBOX columns, SPINEDIT values, and the dates
// and times of the pickers in the user's order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gui/grid_columns.h"
#include "gui/picker_dates.h"
#include "gui/spin_value.h"

namespace tandel {

// For the failure messages.
std::ostream& operator<<(std::ostream& out, const GridColumn& c) {
    // Tests the parsers that turn a program's description texts into control settings: GRIDBOX
    // column lists, SPINEDIT position and bounds, and picker dates and times read in the field
    // order of a date format. Each parser is driven by a table of texts and expected results. The
    // grid and spin parsers return an empty optional when a number field is not a whole number,
    // while the date and time readers fall back to zeros.
    return out << "{" << c.title << "," << c.format << "," << c.width << "}";
}

namespace {

// Fields come in groups of title;format;width. An empty format or width repeats the group before
// it, starting from format 0 and width 100. An empty first title becomes a single blank, so
// ";1;50;B;;" gives " ",1,50 and then B,1,50.
TEST(GridColumns, GroupsOfThreeKeepThePreviousValueForEmptyFields) {
    const struct {
        const char* description;
        std::vector<GridColumn> columns;
    } cases[] = {
        {"Name;0;150;Wert;1;", {{"Name", 0, 150}, {"Wert", 1, 150}}},
        {"", {{" ", 0, 100}}},
        {";;", {{" ", 0, 100}}},
        {"A", {{"A", 0, 100}}},
        {"A;2", {{"A", 2, 100}}},
        {";1;50;B;;", {{" ", 1, 50}, {"B", 1, 50}}},
        // An empty title ends the description, whatever follows.
        {"A;0;80;;1;90;C;2;70", {{"A", 0, 80}}},
        {"A;0;80;B", {{"A", 0, 80}, {"B", 0, 80}}},
        {"A; 1; 60", {{"A", 1, 60}}},
    };
    // The "A; 1; 60" case shows that a blank before a number is accepted.
    for (const auto& c : cases) {
        const auto columns = ParseGridColumns(c.description);
        ASSERT_TRUE(columns) << c.description;
        EXPECT_EQ(*columns, c.columns) << c.description;
    }
}

// One bad number anywhere refuses the whole description, even a fraction such as 1.5 or trailing
// letters such as 9x in a later group.
TEST(GridColumns, AFormatOrWidthThatIsNoNumberRefusesTheDescription) {
    for (const char* description : {"A;x;100", "A;0;wide", "A;0;100;B;1.5;", "A;0;100;B;1;9x"})
        EXPECT_FALSE(ParseGridColumns(description)) << description;
}

// Position, lower and upper default to 0, -32768 and 32767. An empty or missing part keeps its
// default, so ";-5" changes only the lower bound.
TEST(SpinValue, EmptyPartsKeepTheDefaults) {
    const struct {
        const char* text;
        int32_t position, lower, upper;
    } cases[] = {
        {";0;10", 0, 0, 10},
        {"", 0, -32768, 32767},
        {"5", 5, -32768, 32767},
        {"5;;", 5, -32768, 32767},
        {";-5", 0, -5, 32767},
        {"3;1;7", 3, 1, 7},
    };
    for (const auto& c : cases) {
        const auto value = ParseSpinValue(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->position, c.position) << c.text;
        EXPECT_EQ(value->lower, c.lower) << c.text;
        EXPECT_EQ(value->upper, c.upper) << c.text;
    }
}

// A fourth part refuses the text just as a non-number does.
TEST(SpinValue, APartThatIsNoNumberRefusesTheText) {
    for (const char* text : {"x", ";a;10", "1;2;3;4", "1;2;ten"}) EXPECT_FALSE(ParseSpinValue(text)) << text;
}

// The order is the format's first letter followed by the next two letters not yet taken, skipping
// repeats and separators, so "d. MMMM yyyy" still gives dMy.
TEST(DateFieldOrder, FirstLetterThenTheNextTwoOthers) {
    const struct {
        const char* format;
        const char* order;
    } cases[] = {
        {"dd.MM.yyyy", "dMy"},
        {"M/d/yyyy", "Mdy"},
        {"yyyy-MM-dd", "yMd"},
        {"d. MMMM yyyy", "dMy"},
        {"dd/MM/yy", "dMy"},
    };
    for (const auto& c : cases) {
        const DateFieldOrder order = DateFieldOrderOf(c.format);
        EXPECT_EQ(std::string(order.begin(), order.end()), c.order) << c.format;
    }
}

// The text is split at the separator and the fields are taken in the format's order. Unless the
// split yields three numbers, all three stay 0; "24.12.2023" split at "/" yields only one field.
TEST(PickerDate, FieldsAreTakenInTheUsersOrder) {
    const struct {
        const char* text;
        const char* separator;
        const char* format;
        int32_t year, month, day;
    } cases[] = {
        {"24.12.2023", ".", "dd.MM.yyyy", 2023, 12, 24},
        {"12/24/2023", "/", "M/d/yyyy", 2023, 12, 24},
        {"2023-12-24", "-", "yyyy-MM-dd", 2023, 12, 24},
        // Written in another order than the user's: the fields are not all numbers.
        {"24.12.2023", "/", "M/d/yyyy", 0, 0, 0},
        {"12/24", "/", "M/d/yyyy", 0, 0, 0},
        {"12/x/2023", "/", "M/d/yyyy", 0, 0, 0},
        {"", ".", "dd.MM.yyyy", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const PickerDate date = ReadPickerDate(c.text, c.separator, DateFieldOrderOf(c.format));
        EXPECT_EQ(date.year, c.year) << c.text << " " << c.format;
        EXPECT_EQ(date.month, c.month) << c.text << " " << c.format;
        EXPECT_EQ(date.day, c.day) << c.text << " " << c.format;
    }
}

// Each part of hour:minute:second stands alone: a missing or non-numeric part counts 0 without
// touching the others, so "x:30:y" keeps its 30 minutes.
TEST(PickerTime, MissingOrBadPartsCountZero) {
    const struct {
        const char* text;
        int32_t hour, minute, second;
    } cases[] = {
        {"13:45:30", 13, 45, 30},
        {"8:5", 8, 5, 0},
        {"9", 9, 0, 0},
        {"x:30:y", 0, 30, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const PickerTime time = ReadPickerTime(c.text);
        EXPECT_EQ(time.hour, c.hour) << c.text;
        EXPECT_EQ(time.minute, c.minute) << c.text;
        EXPECT_EQ(time.second, c.second) << c.text;
    }
}

}  // namespace
}  // namespace tandel
