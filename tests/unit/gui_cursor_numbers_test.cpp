// The cursor numbers of SETCURSOR: which cursor each names, and which name none.
#include "gui/cursor_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace tandel {
namespace {

TEST(CursorNumbers, NameSystemCursors) {
    struct Case {
        int32_t number;
        int32_t id;
    };
    constexpr Case kCases[] = {
        {0, 32512},  {1, 32513},  {2, 32514},  {3, 32515},  {4, 32516},   // arrow, I-beam, wait, cross, up arrow
        {5, 32646},  {12, 32646},                                          // size all
        {6, 32641},  {7, 32642},  {8, 32643},  {9, 32644},  {10, 32645},  // counted on past the up arrow
        {13, 32642}, {14, 32648}, {15, 32650}, {16, 32651},               // size NW-SE, no, app starting, help
    };
    for (const Case& c : kCases) {
        const std::optional<CursorChoice> choice = CursorForNumber(c.number);
        ASSERT_TRUE(choice) << c.number;
        EXPECT_EQ(choice->runtimeResource, nullptr) << c.number;
        EXPECT_EQ(choice->systemId, c.id) << c.number;
    }
}

TEST(CursorNumbers, ElevenIsThePrinterOfTheRuntime) {
    const std::optional<CursorChoice> choice = CursorForNumber(11);
    ASSERT_TRUE(choice);
    ASSERT_NE(choice->runtimeResource, nullptr);
    EXPECT_STREQ(choice->runtimeResource, "DRUCKER");
}

TEST(CursorNumbers, OthersNameNone) {
    for (int32_t number : {17, 18, 100, -1, -2, -32512, INT_MAX, INT_MIN}) EXPECT_FALSE(CursorForNumber(number)) << number;
}

}  // namespace
}  // namespace tandel
