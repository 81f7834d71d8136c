// Splitting the field texts that control descriptions, dates and times are written in.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tandel {

// All fields between the separators; an empty text is one empty field, and so is the whole
// text when the separator is empty.
std::vector<std::string_view> SplitFields(std::string_view text, std::string_view separator);

// A whole number (leading blanks, a sign, decimal or hexadecimal digits) becomes `value`;
// false for anything else, which leaves `value` alone.
bool ReadWholeNumber(std::string_view field, int32_t& value);

// An empty field keeps `value`; any other field must be a whole number.
bool KeepOrReadNumber(std::string_view field, int32_t& value);

}  // namespace tandel
