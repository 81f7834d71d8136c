// Structure and class definitions: layouts without padding, flattened inclusions, methods
// bound to lines, and each refused definition by its error number, leaving nothing behind.
#include <string>
#include <vector>

#include "expr/structure_names.h"
#include "expr/structure_tables.h"
#include "expr_fixture.h"
#include "interp/program.h"

namespace tandel {
namespace {

// One member as MembersOf reports it, compared field by field through the defaulted equality.
struct Layout {
    std::string name;
    char type;
    char visibility;
    int32_t size;
    int32_t offset;
    bool operator==(const Layout&) const = default;
};

// Lets gtest print a Layout in failure messages instead of its raw bytes.
void PrintTo(const Layout& m, std::ostream* out) {
    *out << m.name << ' ' << m.type << m.visibility << " size " << m.size << " at " << m.offset;
}

class Structures : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        // The structure tables are global, so replacing them here and again in TearDown keeps
        // definitions from leaking between tests.
        gStructures = StructureTables{};
        saved_ = gProgram;
        gProgram.lines.assign(11, std::string());  // lines 1..10 exist for method lines
    }
    void TearDown() override {
        gStructures = StructureTables{};
        gProgram = saved_;
    }

    const TStruktur& Newest() const { return gStructures.structures.back(); }

    // The members of all structures share one array, and each structure owns the inclusive range
    // firstMember..lastMember.
    std::vector<Layout> MembersOf(const TStruktur& entry) const {
        std::vector<Layout> layout;
        for (int32_t m = entry.firstMember; m <= entry.lastMember; ++m) {
            const TStruktVar& v = gStructures.members[size_t(m)];
            layout.push_back({v.name, v.type, v.visibility, v.size, v.offset});
        }
        return layout;
    }

    // Defines and reports the error number it raised (0 when none) and a cleared register.
    int32_t Define(std::string_view text, char kind) {
        gErrors.pendingNumber = 0;
        DefineStructure(text, kind);
        return gErrors.pendingNumber;
    }

private:
    Program saved_;
};

TEST_F(Structures, PredefinedLayoutsAreNumberedOneToFive) {
    DefinePredefinedStructures();
    // Six entries: index 0, then the five named layouts at 1 to 5, where each one's number equals
    // its index.
    ASSERT_EQ(gStructures.structures.size(), 6u);
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"OGLSPRITE", 277}, {"VMRECT", 32}, {"VMCUBOID", 48}, {"VMDISK", 24}, {"VMSPHERE", 32}};
    for (size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(gStructures.structures[n + 1].name, expected[n].first);
        EXPECT_EQ(gStructures.structures[n + 1].size, expected[n].second);
        EXPECT_EQ(FindStructureByName(expected[n].first)->number, int32_t(n + 1));
    }
    // VMRECT holds four 8-byte floats back to back, so its size is 4 × 8 = 32 bytes.
    const std::vector<Layout> rect = {
        {"POSX!", '!', '+', 8, 0}, {"POSY!", '!', '+', 8, 8}, {"X!", '!', '+', 8, 16}, {"Y!", '!', '+', 8, 24}};
    EXPECT_EQ(MembersOf(gStructures.structures[2]), rect);
    const std::vector<Layout> sprite = MembersOf(gStructures.structures[1]);
    EXPECT_EQ(sprite.front(), (Layout{"TYP$", '$', '+', 33, 0}));
    // The last sprite member ends at 273 + 4 = 277, which is the sprite's size.
    EXPECT_EQ(sprite.back(), (Layout{"PATHDATA&", '&', '+', 4, 273}));
    DefinePredefinedStructures();  // not again once structures exist
    EXPECT_EQ(gStructures.structures.size(), 6u);
}

TEST_F(Structures, MembersFollowEachOtherWithoutPadding) {
    // The sizes here are % 2, $(3) 4, & 4, #(5) 5 and ! 8, so the offsets run 0, 2, 6, 10, 15 and
    // the size is 15 + 8 = 23. The name is stored in capitals.
    ASSERT_EQ(Define("a = x%, s$(3), y&, raw#(5), f!", 's'), 0);
    EXPECT_EQ(Newest().name, "A");
    EXPECT_EQ(Newest().kind, 's');
    EXPECT_EQ(Newest().size, 23);
    const std::vector<Layout> expected = {{"X%", '%', '+', 2, 0},
                                          {"S$", '$', '+', 4, 2},
                                          {"Y&", '&', '+', 4, 6},
                                          {"RAW#", '#', '+', 5, 10},
                                          {"F!", '!', '+', 8, 15}};
    EXPECT_EQ(MembersOf(Newest()), expected);
    const std::optional<StructureShape> shape = FindStructureByName("A");
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->size, 23);
    EXPECT_EQ(shape->kind, 's');
}

TEST_F(Structures, InclusionCopiesUnderAPrefixAndTheNewestDefinitionWins) {
    // P is defined twice, and a!p takes the newer one, copying X! and Y! under the prefix A!. The
    // total size is 4 × 8 + 2 = 34.
    ASSERT_EQ(Define("P=x&", 's'), 0);
    ASSERT_EQ(Define("P=x!,y!", 's'), 0);
    ASSERT_EQ(Define("LINE=a!p,b!p,w%", 's'), 0);
    const std::vector<Layout> expected = {{"A!X!", '!', '+', 8, 0},
                                          {"A!Y!", '!', '+', 8, 8},
                                          {"B!X!", '!', '+', 8, 16},
                                          {"B!Y!", '!', '+', 8, 24},
                                          {"W%", '%', '+', 2, 32}};
    EXPECT_EQ(MembersOf(Newest()), expected);
    EXPECT_EQ(Newest().size, 34);
    EXPECT_EQ(FindStructureByName("P")->number, 2);
}

TEST_F(Structures, ClassesInheritPublicAndProtectedMembersAndMethods) {
    ASSERT_EQ(Define("BASE=+n&,-secret$(3),#shared!,draw_4@,base_3@", 'o'), 0);
    ASSERT_EQ(Define("DERIVED=base,z!,draw_7@", 'o'), 0);
    const std::vector<Layout> expected = {{"N&", '&', '+', 4, 0},     {"SHARED!", '!', '#', 8, 4},
                                          {"DRAW@", '@', '+', 4, 12}, {"BASE@", '@', '+', 4, 16},
                                          {"Z!", '!', '+', 8, 20},    {"DRAW@", '@', '+', 4, 28}};
    EXPECT_EQ(MembersOf(Newest()), expected);
    EXPECT_EQ(Newest().kind, 'o');
    EXPECT_EQ(gStructures.members[size_t(Newest().lastMember)].methodLine, 7);
    EXPECT_EQ(gStructures.members[size_t(Newest().firstMember) + 2].methodLine, 4);
    // Under a prefix a class is a part, not a base: its methods stay behind.
    ASSERT_EQ(Define("HOLDER=k&,part!base", 'o'), 0);
    const std::vector<Layout> part = {{"K&", '&', '+', 4, 0}, {"PART!N&", '&', '+', 4, 4}, {"PART!SHARED!", '!', '#', 8, 8}};
    EXPECT_EQ(MembersOf(Newest()), part);
}

// The errors by case: 128 for a missing name, 129 for a malformed name, 131 for no members, 122
// for an empty member or a visibility mark where none may stand, and 265 for a repeated name. 257
// covers a bad size, type, method line, unknown inclusion or a size or total past 32 bits. 271 is
// a class inside a structure, and 266 is a class after a member.
TEST_F(Structures, RefusedDefinitionsRaiseTheirErrorAndAddNothing) {
    ASSERT_EQ(Define("K=v@_1@", 'o'), 0);  // a class to include
    struct Case {
        std::string text;
        char kind;
        int32_t error;
        std::string argument;
    };
    // K leaves two structure entries and one member. Each refused case must raise its number with
    // the offending text in capitals, and leave both counts as they were.
    const std::vector<Case> cases = {
        {"no members at all", 's', 128, ""},
        {"=x!", 's', 128, ""},
        {"BAD$=x!", 's', 129, "BAD$"},
        {"TWO WORDS=x!", 's', 129, "TWO WORDS"},
        {"E=", 's', 131, ""},
        {"E=,x!", 's', 122, ""},
        {"E=x!,*y&", 's', 122, "*Y&"},
        {"E=+x!", 's', 122, "+X!"},
        {"E=x!,x!", 's', 265, "X!"},
        {"E=s$", 's', 257, "S$"},
        {"E=s$(0)", 's', 257, "S$(0)"},
        {"E=b#(many)", 's', 257, "B#(MANY)"},
        {"E=x!(3)", 's', 257, "X!(3)"},
        {"E=m_1@", 's', 257, "M_1@"},
        {"E=m_x@", 'o', 257, "M_X@"},
        {"E=m_11@", 'o', 257, "M_11@"},  // past the program's last line
        {"E=m_0@", 'o', 257, "M_0@"},
        {"E=unknown", 's', 257, "UNKNOWN"},
        {"E=k", 's', 271, "K"},
        {"E=z!,k", 'o', 266, "K"},
        {"E=s$(2147483647)", 's', 257, "S$(2147483647)"},
        {"E=a#(2147483000),b#(2147483000)", 's', 257, "B#(2147483000)"},
        {"E=s$(99999999999999999999)", 's', 257, "S$(99999999999999999999)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared so that each case's argument text comes from its own Define.
        gErrors.pendingText.clear();
        EXPECT_EQ(Define(c.text, c.kind), c.error);
        EXPECT_EQ(gErrors.pendingText, c.argument);
        EXPECT_EQ(gStructures.structures.size(), 2u);
        EXPECT_EQ(gStructures.members.size(), 1u);
    }
}

TEST_F(Structures, TheLargestSizeStillFits) {
    // s$(2147483644) takes 2147483645 bytes and t% adds 2, which reaches exactly 0x7FFFFFFF
    // without overflow.
    ASSERT_EQ(Define("BIG=s$(2147483644),t%", 's'), 0);
    EXPECT_EQ(Newest().size, 0x7FFFFFFF);
}

}  // namespace
}  // namespace tandel
