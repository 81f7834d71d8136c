// Temporary string arrays: the parts a split hands over as a whole-array reference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tandel {

// The array-table entry name of a temporary; no declared name can take it.
inline constexpr const char* kTemporaryArrayName = "*";

// A new dynamic string array named "*" holding the elements; its array-table index.
int32_t MakeTemporaryArray(std::vector<std::string> elements);

// Once a temporary has been consumed, its element list and (when it is the newest) its
// table entry are given back, so that a loop of splits does not pile them up. Declared
// arrays stay untouched.
void ReleaseIfTemporary(int32_t index);

}  // namespace tandel
