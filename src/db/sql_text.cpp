// Host-variable references, display widths and result lines of SQL statements.
#include "db/sql_text.h"

#include <algorithm>

namespace tandel {

namespace {

// Caps a column size before DisplayWidth and BinaryColumnBytes use it, so the doubled width of
// binary columns stays far inside int32_t.
constexpr uint32_t kLargestColumnSize = 16777215;

bool IsTypeCharacter(char c) { return c == '$' || c == '%' || c == '&' || c == '!'; }

bool IsNameCharacter(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as name characters, so names with non-ASCII letters are accepted;
    // '.' is accepted as well.
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '.' || u >= 0x80;
}

// The reference after the ':' at `colon`, up to and including its type character.
std::optional<std::string_view> ReferenceAfter(std::string_view sql, size_t colon) {
    size_t end = colon + 1;
    while (end < sql.size() && IsNameCharacter(sql[end])) ++end;
    // Fails when nothing follows the ':', when the name runs to the end of the text, or when it
    // stops at a character that is not a type character. For ":n$ " with the colon at 0, end stops
    // at 2 on '$' and "n$" is returned.
    if (end == colon + 1 || end >= sql.size() || !IsTypeCharacter(sql[end])) return std::nullopt;
    return sql.substr(colon + 1, end - colon);
}

}  // namespace

std::optional<std::vector<SqlPiece>> SplitHostReferences(std::string_view sql) {
    // Starts with one empty plain piece, so text before the first ':' has somewhere to go.
    std::vector<SqlPiece> pieces(1);
    bool inLiteral = false;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        // The quote is still copied into the text. A doubled quote toggles twice, so "''" inside a
        // literal leaves it open.
        if (c == '\'') inLiteral = !inLiteral;
        if (c != ':' || inLiteral) {
            pieces.back().text += c;
            continue;
        }
        const std::optional<std::string_view> reference = ReferenceAfter(sql, i);
        if (!reference) return std::nullopt;
        pieces.push_back({std::string(*reference), true});
        pieces.emplace_back();
        // Skips the reference, so the loop's own ++i continues after the type character.
        i += reference->size();
    }
    // Drops empty plain pieces, such as the one left after a reference at the very end.
    std::erase_if(pieces, [](const SqlPiece& piece) { return !piece.reference && piece.text.empty(); });
    return pieces;
}

int32_t DisplayWidth(int16_t sqlType, uint32_t columnSize, int32_t longTextWidth) {
    const int32_t size = int32_t(std::min(columnSize, kLargestColumnSize));
    switch (sqlType) {
        // For example, a size of 10 gives a width of 12.
        case 2: case 3: return size + 2;
        case 4: case 9: return 11;
        case 5: return 6;
        case 6: case 8: return 22;
        case 7: return 13;
        case 10: return 8;
        case 11: return 23;
        case -7: return 1;
        case -6: return 4;
        case -5: return 20;
        // Binary columns show two hexadecimal digits per byte, so a size of 8 gives 16.
        case -2: case -3: case -4: return size * 2;
        case -1: return longTextWidth;
        default: return size;
    }
}

uint32_t BinaryColumnBytes(uint32_t columnSize, int32_t longTextWidth) {
    if (columnSize > 0) return std::min(columnSize, kLargestColumnSize);
    // For example, a width of 80 gives 40 bytes, which show as 80 digits. A width below 2 still
    // gives 1 byte.
    return uint32_t(std::max(longTextWidth / 2, 1));
}

std::string HexText(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // High half of the byte first, so byte 0x1F gives "1F".
        text += kDigits[static_cast<unsigned char>(byte) >> 4];
        text += kDigits[static_cast<unsigned char>(byte) & 15];
    }
    return text;
}

LineLayout LayoutOfDelimiters(std::string_view delimiters) {
    LineLayout layout;
    if (!delimiters.empty()) layout.separator = delimiters[0];
    if (delimiters.size() > 1) layout.quote = delimiters[1];
    return layout;
}

void AppendField(std::string& line, std::string_view value, int32_t width, const LineLayout& layout) {
    if (layout.quote) line += layout.quote;
    // For width 5, "abc" becomes "abc  " and "abcdefg" becomes "abcde". A negative width other
    // than kUnfitted adds no characters.
    if (width == kUnfitted) {
        line += value;
    } else {
        line += value.substr(0, size_t(std::max(width, 0)));
        if (int32_t(value.size()) < width) line.append(size_t(width) - value.size(), ' ');
    }
    if (layout.quote) line += layout.quote;
    if (layout.separator) line += layout.separator;
}

}  // namespace tandel
