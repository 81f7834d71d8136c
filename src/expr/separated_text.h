// Texts made of parts between separators: part 1 runs to the first occurrence of the
// separator, part k from after the (k-1)-th occurrence to the k-th, the last to the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

// The parts, occurrences found left to right without overlapping. An empty separator never
// occurs, so the whole text is one part.
std::vector<std::string_view> SplitParts(std::string_view text, std::string_view separator);

// Occurrences + 1, each search starting one position after the start of the previous
// occurrence, so occurrences may overlap ("aaa" holds "aa" twice). Programs count on that.
int32_t CountOverlappingParts(std::string_view text, std::string_view separator);

// Part n (from 1), or for n < 0 the |n|-th part from the end; empty when it does not exist.
// n must not be 0.
std::string_view PartAt(std::string_view text, int32_t n, std::string_view separator);

// Removes parts n .. n + count - 1 (n from 1): for n > 1 with the separator in front of part
// n, for n = 1 with the separator after them. Unchanged when part n does not exist.
std::string DeleteParts(std::string_view text, int32_t n, int32_t count, std::string_view separator);

// Makes `part` part n (n from 1) of the text; appended as a last part when part n does not
// exist yet.
std::string InsertPart(std::string_view part, std::string_view text, int32_t n, std::string_view separator);

}  // namespace tandel
