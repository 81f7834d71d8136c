// Which cursor a cursor number of SETCURSOR stands for.
#include "gui/cursor_numbers.h"

namespace tandel {
namespace {

constexpr int32_t kFirstSystemCursor = 32512;     // IDC_ARROW
constexpr int32_t kLastLowSystemCursor = 32516;   // IDC_UPARROW
constexpr int32_t kHighSystemCursorBase = 32635;  // numbers past IDC_UPARROW count on from here
constexpr int32_t kLastSystemCursor = 32651;      // IDC_HELP
constexpr int32_t kSizeAll = 32646;               // IDC_SIZEALL
constexpr int32_t kSizeNwse = 32642;              // IDC_SIZENWSE

}  // namespace

std::optional<CursorChoice> CursorForNumber(int32_t number) {
    switch (number) {
        case 11: return CursorChoice{"DRUCKER", 0};
        case 5: case 12: return CursorChoice{nullptr, kSizeAll};
        case 13: return CursorChoice{nullptr, kSizeNwse};
        case 14: number = 13; break;  // counted on as 13, which lands on IDC_NO
        default: break;
    }
    int64_t id = kFirstSystemCursor + int64_t(number);
    if (id > kLastLowSystemCursor) id = kHighSystemCursorBase + int64_t(number);
    if (id < kFirstSystemCursor || id > kLastSystemCursor) return std::nullopt;
    return CursorChoice{nullptr, int32_t(id)};
}

}  // namespace tandel
