// A memo text cut into the lines of the item list at the table's memo line width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

inline constexpr int32_t kLongestMemoLine = 255;

// Carriage return ends a line, line feed is dropped, a soft return (141) is a blank between
// words; a longer line breaks after its last blank or '-', else hard at the width.
std::vector<std::string> MemoLinesOf(std::string_view text, int32_t width);

// DBMEMOWIDTH's values: at least 1 (a width of 0 never finishes a line), at most 255.
int32_t UsableMemoWidth(int32_t width);

}  // namespace tandel
