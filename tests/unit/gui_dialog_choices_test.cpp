// The choices the dialogs and menus make from a program's arguments: file dialog filters,
// owner-drawn item sizes and check marks, and which help call a help request makes.
#include <gtest/gtest.h>

#include <string>

#include "gui/common_dialogs.h"
#include "gui/help.h"
#include "gui/owner_drawn_menus.h"

namespace tandel {
namespace {

using namespace std::string_literals;

// Checks the helpers that turn a program's arguments into dialog and menu settings: open and save
// file dialog requests and their filter string, the size and check mark of an owner-drawn menu
// item, and the choice between classic and HTML help. Each helper is fed a table of inputs and its
// whole result is compared, so the cases spell out the rules, such as a bar marking an argument as
// a filter.
TEST(FileDialogArgument, OpenTakesFilterOrInitialName) {
    FileDialogRequest filtered;
    ApplyOpenArgument("Texte|*.txt|Alle|*.*", filtered);
    EXPECT_EQ(filtered.filter, "Texte|*.txt|Alle|*.*");
    EXPECT_EQ(filtered.initialName, "");

    // Without a bar, the open argument becomes the initial name and the filter stays empty.
    FileDialogRequest named;
    ApplyOpenArgument("*.tdc", named);
    EXPECT_EQ(named.filter, "");
    EXPECT_EQ(named.initialName, "*.tdc");
}

TEST(FileDialogArgument, SaveMakesItsFilterFromTheExtension) {
    struct Case {
        const char* argument;
        const char* filter;
        const char* initialName;
        const char* defaultExtension;
    };
    // The extension is taken from after the last dot of the final path part, so the dot in
    // "daten.v2" is ignored and the filter becomes "*.|*." with no default extension. An argument
    // with bars is used as the filter and sets no name.
    const Case cases[] = {
        {"bericht.txt", "*.txt|*.txt", "bericht.txt", "txt"},
        {"C:\\daten.v2\\liste", "*.|*.", "C:\\daten.v2\\liste", ""},
        {"ohne", "*.|*.", "ohne", ""},
        {"A|*.a|", "A|*.a|", "", ""},
    };
    for (const Case& c : cases) {
        FileDialogRequest request;
        ApplySaveArgument(c.argument, request);
        EXPECT_EQ(request.filter, c.filter) << c.argument;
        EXPECT_EQ(request.initialName, c.initialName) << c.argument;
        EXPECT_EQ(request.defaultExtension, c.defaultExtension) << c.argument;
    }
}

// Each bar becomes a NUL and two more NULs close the string, so the trailing bar in "A|*.a|" ends
// it with three.
TEST(FileDialogArgument, FilterBarsBecomeNulsClosedByTwoMore) {
    EXPECT_EQ(NulSeparatedFilter("Texte|*.txt|Alle|*.*"), "Texte\0*.txt\0Alle\0*.*\0\0"s);
    EXPECT_EQ(NulSeparatedFilter("A|*.a|"), "A\0*.a\0\0\0"s);
}

// Height is the larger of the text height and the icon size less 3, plus 4; the width adds that
// larger value and 20 to the text width. A separator halves the height, rounding down, so 17
// becomes 8 and 33 becomes 16.
TEST(OwnerDrawnMenuItem, SizeLeavesRoomForIconAndHalvesSeparators) {
    struct Case {
        SIZE text;
        int iconSize;
        bool separator;
        LONG width, height;
    };
    const Case cases[] = {
        {{40, 13}, -1, false, 40 + 13 + 20, 17},  // no icon size: the text height
        {{40, 13}, 32, false, 40 + 29 + 20, 33},  // raised to the icon size less 3
        {{40, 13}, 16, false, 40 + 13 + 20, 17},  // already tall enough
        {{40, 13}, 0, false, 40 + 13 + 20, 17},
        {{5, 13}, -1, true, 5 + 13 + 20, 8},      // a separator: half the height
        {{5, 13}, 32, true, 5 + 29 + 20, 16},
    };
    for (const Case& c : cases) {
        const SIZE size = OwnerDrawnItemSize(c.text, c.iconSize, c.separator);
        EXPECT_EQ(size.cx, c.width) << c.iconSize << " " << c.separator;
        EXPECT_EQ(size.cy, c.height) << c.iconSize << " " << c.separator;
    }
}

TEST(OwnerDrawnMenuItem, CheckMarkScalesWithTheIconColumn) {
    const RECT item{10, 100, 200, 134};
    // The corners sit 4,9 then 6,12 then 12,6 units from the item's top-left. With unit 2 the
    // first corner is (18,118); with 1.125, the values 4.5 and 13.5 round up to 5 and 14.
    const auto large = CheckMarkCorners(item, 34);  // unit 2
    EXPECT_EQ(large[0].x, 18);
    EXPECT_EQ(large[0].y, 118);
    EXPECT_EQ(large[1].x, 22);
    EXPECT_EQ(large[1].y, 124);
    EXPECT_EQ(large[2].x, 34);
    EXPECT_EQ(large[2].y, 112);
    const auto small = CheckMarkCorners(item, 20);  // unit 1.125, rounded
    EXPECT_EQ(small[0].x, 10 + 5);
    EXPECT_EQ(small[0].y, 100 + 10);
    EXPECT_EQ(small[1].x, 10 + 7);
    EXPECT_EQ(small[1].y, 100 + 14);
    EXPECT_EQ(small[2].x, 10 + 14);
    EXPECT_EQ(small[2].y, 100 + 7);
}

// A name ending in .hlp, in any case, picks classic help: "?" asks for help on help, "*" for the
// contents, and any other topic for a partial key search with the topic. Every other name, even
// "hlp" or "hilfe.hlp.chm", goes to HTML help with the topic.
TEST(HelpRequest, ExtensionAndTopicChooseTheCall) {
    struct Case {
        const char* file;
        const char* topic;
        HelpKind kind;
        UINT command;
        bool withTopic;
    };
    const Case cases[] = {
        {"hilfe.hlp", "?", HelpKind::Classic, HELP_HELPONHELP, false},
        {"HILFE.HLP", "*", HelpKind::Classic, HELP_CONTENTS, false},
        {"C:\\x\\Hilfe.Hlp", "Drucken", HelpKind::Classic, HELP_PARTIALKEY, true},
        {"hilfe.chm", "Drucken", HelpKind::Html, 0x000D, true},
        {"hilfe.chm", "?", HelpKind::Html, 0x000D, true},
        {"hlp", "*", HelpKind::Html, 0x000D, true},
        {"hilfe.hlp.chm", "*", HelpKind::Html, 0x000D, true},
    };
    for (const Case& c : cases) {
        const HelpCall call = ChooseHelpCall(c.file, c.topic);
        EXPECT_EQ(call.kind, c.kind) << c.file << " " << c.topic;
        EXPECT_EQ(call.command, c.command) << c.file << " " << c.topic;
        EXPECT_EQ(call.withTopic, c.withTopic) << c.file << " " << c.topic;
    }
}

}  // namespace
}  // namespace tandel
