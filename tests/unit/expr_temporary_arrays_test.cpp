// Temporary arrays of a split: an array assignment consumes them, so that splitting in a loop
// leaves neither table entries nor element lists behind.
#include "expr/array_tables.h"
#include "expr/temporary_arrays.h"
#include "expr_fixture.h"
#include "interp/statement_dispatch.h"

namespace tandel {
namespace {

class TemporaryArrays : public ExprTest {
protected:
    void SetUp() override {
        ExprTest::SetUp();
        // Emptying gArrays after the base setup lets each test count table entries and element
        // lists from a fresh store, so arrays left by another test cannot change Count() or
        // lists.size().
        gArrays = ArrayStores{};
    }

    // Sets the rest of the line the statement handler reads, then calls the handler that
    // Statements() holds at the token's byte with the fixture's context.
    void Run(StatementToken token, std::string_view rest) {
        SetLineRest(rest);
        Statements()[TokenByte(token)](context_);
    }
};

TEST_F(TemporaryArrays, AnAssignmentCopiesTheSplitPartsAndGivesTheTemporaryBack) {
    Run(StatementToken::Declare, "W$[]");
    // If a round kept its temporary, three rounds would leave W$ plus three more entries and four
    // lists; one entry and one list show each temporary was released after the copy.
    for (int round = 0; round < 3; ++round) Run(StatementToken::Assignment, "W$[]=@\x8D\"a,,b\",\",\")");
    ASSERT_EQ(gErrors.pendingNumber, 0);
    EXPECT_EQ(gArrays.arrays.Count(), 1);
    ASSERT_EQ(gArrays.strings.lists.size(), 1u);
    // Splitting "a,,b" at "," keeps the empty part between the two adjacent separators, so three
    // elements arrive.
    EXPECT_EQ(gArrays.strings.lists[0], (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(TemporaryArrays, AFailedCopyGivesTheTemporaryBackToo) {
    Run(StatementToken::Declare, "N%[]");
    Run(StatementToken::Assignment, "N%[]=@\x8D\"1,2\",\",\")");
    // The split gives string parts that the integer array N%[] does not take, so 294 is raised;
    // the temporary's list must still be gone.
    EXPECT_EQ(gErrors.pendingNumber, 294);
    EXPECT_EQ(gArrays.arrays.Count(), 1);
    EXPECT_TRUE(gArrays.strings.lists.empty());
}

TEST_F(TemporaryArrays, ADeclaredArrayIsNeverReleased) {
    Run(StatementToken::Declare, "A$[],B$[]");
    Run(StatementToken::Assignment, "A$[2]=\"x\"");
    Run(StatementToken::Assignment, "B$[]=A$[]");
    // Entry 1 is a declared array, so releasing it must leave both entries and both lists; setting
    // element 2 gave A$ three elements, and the copy gave B$ the same.
    ReleaseIfTemporary(1);
    EXPECT_EQ(gArrays.arrays.Count(), 2);
    EXPECT_EQ(gArrays.strings.lists[0].size(), 3u);
    EXPECT_EQ(gArrays.strings.lists[1].size(), 3u);
}

TEST_F(TemporaryArrays, AnOlderTemporaryKeepsItsEntryButLosesItsElements) {
    const int32_t older = MakeTemporaryArray({"a", "b"});
    Run(StatementToken::Declare, "C$[]");
    // The temporary made before C$ was declared is no longer the last entry, so only its element
    // list is emptied while the entry count stays at two.
    ReleaseIfTemporary(older);
    EXPECT_EQ(gArrays.arrays.Count(), 2);
    ASSERT_EQ(gArrays.strings.lists.size(), 2u);
    EXPECT_TRUE(gArrays.strings.lists[0].empty());
}

}  // namespace
}  // namespace tandel
