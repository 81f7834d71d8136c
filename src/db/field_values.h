// What PUT stores for a value by field type: logical letters, formatted numbers, checked dates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/index_keys.h"

namespace tandel {

// The text to store, or nothing when the field refuses the value.
std::optional<std::string> FieldValueToStore(const TableField& field, std::string_view value);

// YYYYMMDD with a year from 1600 to 3999 and a day the month has.
bool ValidTableDate(std::string_view text);

}  // namespace tandel
