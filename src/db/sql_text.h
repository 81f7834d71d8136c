// The text side of SQL statements: host-variable references in the SQL text, display widths by
// column type, and the result lines built from column values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

// A piece of an SQL text: plain SQL, or a host-variable reference such as "n$" (type character
// included) that followed a ':' outside single-quoted literals.
struct SqlPiece {
    std::string text;
    bool reference = false;
};

// Splits the text into pieces; nothing when a ':' is not followed by a name that ends in one
// of the type characters '$', '%', '&' or '!'.
std::optional<std::vector<SqlPiece>> SplitHostReferences(std::string_view sql);

// Whether a reference names a string variable, whose value is bound rather than pasted.
inline bool IsStringReference(std::string_view reference) { return !reference.empty() && reference.back() == '$'; }

// The display width of a column by its SQL type and size; long character columns take
// `longTextWidth`.
int32_t DisplayWidth(int16_t sqlType, uint32_t columnSize, int32_t longTextWidth);

// ODBC's binary column types, shown as two hexadecimal digits a byte.
inline bool IsBinaryType(int16_t sqlType) { return sqlType >= -4 && sqlType <= -2; }

std::string HexText(std::string_view bytes);

// The bytes a binary column's buffer holds: its size, or, when the driver knows none (0), as
// many as the long-text width shows.
uint32_t BinaryColumnBytes(uint32_t columnSize, int32_t longTextWidth);

// The characters around each value of a result line, from SQLDEL: the separator after it and
// the quote before and after it, each 0 when SQLDEL has no such character.
struct LineLayout {
    char separator = 0;
    char quote = 0;
};

LineLayout LayoutOfDelimiters(std::string_view delimiters);

// Appends one value: quote, the value fitted to `width` (kUnfitted: unchanged), quote, separator.
inline constexpr int32_t kUnfitted = -1;
void AppendField(std::string& line, std::string_view value, int32_t width, const LineLayout& layout);

}  // namespace tandel
