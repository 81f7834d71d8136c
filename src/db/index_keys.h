// Index keys: key expressions over a record's fields, key bytes, numeric keys and their order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

struct TableField {
    std::string name;  // upper case, at most 10 characters
    char type = 'C';   // C, D, L, M or N
    uint8_t length = 0;
    uint8_t decimals = 0;
    uint32_t offset = 0;  // inside the record; the deletion byte is at 0
};

struct KeyPart {
    int32_t field = -1;  // index into the field table, or -1 for a literal
    std::string literal;
};

inline constexpr size_t kLongestKeyExpression = 100;
inline constexpr size_t kLongestKey = 100;
inline constexpr size_t kNumericKeyLength = 8;

// Index of the field called `name` (any case, trailing blanks ignored), or -1.
int32_t FindField(const std::vector<TableField>& fields, std::string_view name);

// Splits at '+': each part names a field or is a text in double quotes. A part that is
// neither sets the engine error 601 and gives nothing.
std::optional<std::vector<KeyPart>> ParseKeyExpression(const std::vector<TableField>& fields,
                                                       std::string_view expression);
// The parts' bytes from the record, concatenated.
std::string KeyTextOf(const std::vector<KeyPart>& parts, const std::vector<TableField>& fields,
                      std::string_view record);

// A decimal text (leading blanks, sign, digits, one point, exponent) as the nearest double.
std::optional<double> DecimalTextValue(std::string_view text);
// The 8 bytes of a numeric key; a text that is not a number counts as 0.
std::string NumericKeyBytes(std::string_view text);
double NumericKeyValue(std::string_view bytes);

// Character keys compare as unsigned bytes, numeric keys by value.
int CompareKeys(std::string_view left, std::string_view right, bool numeric);

}  // namespace tandel
