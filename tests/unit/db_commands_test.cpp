// What PUT stores for each field type, how a memo text is cut into item list lines, and how a
// record dialog's field list is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/field_values.h"
#include "db/memo_file.h"
#include "db/memo_lines.h"
#include "db/record_dialog_fields.h"

namespace tandel {
namespace {

// Logical fields take Ja, yes or nein and store T or F, and a blank value stores one blank.
// Numbers are right-aligned to the field length with its decimals and are refused when they do not
// fit: "123456" with one decimal needs eight characters. Dates must be real YYYYMMDD dates, where
// 1900 is no leap year but 2000 is, and blanks store nothing. Memo values are refused, and
// character values are not cut to length.
TEST(DbFieldValues, ConvertsOrRefusesByFieldType) {
    const struct {
        char type;
        int length;
        int decimals;
        const char* value;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {'L', 1, 0, "Ja", "T"},
        {'L', 1, 0, "yes", "T"},
        {'L', 1, 0, "nein", "F"},
        {'L', 1, 0, "x", nullptr},
        {'L', 1, 0, "", " "},
        {'L', 1, 0, " ", " "},
        {'N', 6, 2, "3.14159", "  3.14"},
        {'N', 6, 2, "", "  0.00"},
        {'N', 6, 2, "-1e2", nullptr},  // "-100.00" is seven characters
        {'N', 5, 1, "123456", nullptr},
        {'N', 5, 1, "1x", nullptr},
        {'N', 4, 0, "-2.5", "  -2"},
        {'D', 8, 0, "20080229", "20080229"},
        {'D', 8, 0, "20080230", nullptr},
        {'D', 8, 0, "19000229", nullptr},
        {'D', 8, 0, "20000229", "20000229"},
        {'D', 8, 0, "15991231", nullptr},
        {'D', 8, 0, "2008-1-1", nullptr},
        {'D', 8, 0, "   ", ""},
        {'M', 10, 0, "1", nullptr},
        {'C', 5, 0, "beliebig lang", "beliebig lang"},
    };
    for (const auto& c : cases) {
        TableField field;
        field.type = c.type;
        field.length = uint8_t(c.length);
        field.decimals = uint8_t(c.decimals);
        const auto stored = FieldValueToStore(field, c.value);
        // A null expectation means the optional comes back empty.
        if (c.stored == nullptr) {
            EXPECT_FALSE(stored) << c.type << " " << c.value;
        } else {
            ASSERT_TRUE(stored) << c.type << " " << c.value;
            EXPECT_EQ(*stored, c.stored) << c.type << " " << c.value;
        }
    }
}

// CR LF ends a line, and two in a row give an empty line. The soft return 0x8D joins lines and
// adds a blank only when the text before it ends in neither a blank nor a hyphen; at the start it
// is dropped. Wrapping breaks after a blank or hyphen, or hard at the width. 0x1A ends the text.
TEST(DbMemoLines, CutsAtReturnsJoinsSoftReturnsAndWrapsAtTheWidth) {
    const struct {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"eins\r\nzwei\r\n", 80, {"eins", "zwei"}},
        {"eins\r\n\r\ndrei", 80, {"eins", "", "drei"}},
        {"zwei\x8d" "drei", 80, {"zwei drei"}},
        {"zwei \x8d" "drei-\x8d" "vier", 80, {"zwei drei-vier"}},
        {"\x8d" "a", 80, {"a"}},
        {"aaa bbb ccc", 7, {"aaa ", "bbb ccc"}},
        {"aaa-bbbccc", 7, {"aaa-", "bbbccc"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab cd", 0, {"a", "b", " ", "c", "d"}},  // a width below 1 counts as 1
        {"text\x1A" "danach", 80, {"text"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MemoLinesOf(c.text, c.width), c.lines) << c.text;
    // Widths are capped at 255.
    EXPECT_EQ(UsableMemoWidth(300), 255);
}

// Each line is 35 + 1 + 35 = 71 characters, or 73 with CR LF. Fourteen lines give 1022 bytes, and
// the two end markers bring this to 1024, exactly two 512-byte blocks.
TEST(DbMemoLines, AMemoOfTwoFullBlocksReadsBackAsTheLinesWritten) {
    std::vector<std::string> lines;
    for (char c = 'a'; c < 'a' + 14; ++c) lines.push_back(std::string(35, c) + " " + std::string(35, c));
    const std::string text = MemoTextOfLines(lines);
    ASSERT_EQ(text.size(), 1022u);  // with the two end markers exactly two blocks
    const std::string blocks = MemoBlocksOf(text);
    EXPECT_EQ(blocks.size(), 1024u);
    EXPECT_EQ(MemoLinesOf(blocks, 80), lines);
}

TEST(DbDialogFields, TriplesWithLabelsAndWidths) {
    // Names lose their surrounding blanks and labels are kept as given. A width that is not a
    // number, or is missing, reads as 0.
    const std::vector<DialogField> fields = ParseDialogFields(" name ;Name;100;BETRAG;Betrag;x;ORT;Ort");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].name, "name");
    EXPECT_EQ(fields[0].label, "Name");
    EXPECT_EQ(fields[0].width, 100);
    EXPECT_EQ(fields[1].width, 0);  // not a number
    EXPECT_EQ(fields[2].label, "Ort");
    EXPECT_EQ(fields[2].width, 0);  // missing
    std::string many;
    for (int i = 0; i < 120; ++i) many.append("F").append(std::to_string(i)).append(";L;10;");
    // 120 triples are given, but the list is cut off at kMostDialogFields.
    EXPECT_EQ(ParseDialogFields(many).size(), kMostDialogFields);
}

TEST(DbDialogFields, BrowseListSplitsAtTheBar) {
    // The fields before the bar are the browse columns and those after it are the record dialog's
    // fields. With no bar, both get the whole list.
    const BrowseFieldLists split = SplitBrowseFieldLists("NAME;Name;100;|NAME;Name;100;CITY;Ort;80;");
    ASSERT_EQ(split.columns.size(), 1u);
    ASSERT_EQ(split.record.size(), 2u);
    EXPECT_EQ(split.record[1].name, "CITY");
    const BrowseFieldLists whole = SplitBrowseFieldLists("NAME;Name;100;CITY;Ort;80;");
    EXPECT_EQ(whole.columns.size(), 2u);
    EXPECT_EQ(whole.record.size(), 2u);
}

}  // namespace
}  // namespace tandel
