// The byte lists of the raw escapes: hex runs, repeated bytes and quoted texts.
#include "byte_list.h"

#include <charconv>
#include <cstdint>

#include "lexer.h"

namespace tandel::compiler {
namespace {

constexpr char kQuote = '"';
constexpr char kRepeatMark = '*';
// Far above the longest record (65535 bytes); keeps a typo from exhausting memory.
constexpr int64_t kMaxRepeatCount = 1 << 24;

std::optional<std::string> ParseHexRun(std::string_view run) {
    // Empty or odd-length runs are rejected, so "ABC" never leaves half a byte.
    if (run.empty() || run.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < run.size(); i += 2) {
        uint8_t byte = 0;
        // Both digit cases parse in base 16. The end check rejects a pair such as "4G", where only
        // one digit is read.
        const auto [end, error] = std::from_chars(run.data() + i, run.data() + i + 2, byte, 16);
        if (error != std::errc() || end != run.data() + i + 2) return std::nullopt;
        bytes += char(byte);
    }
    return bytes;
}

std::optional<std::string> ParseRepeat(std::string_view item, std::string& error) {
    const size_t mark = item.find(kRepeatMark);
    // In "3*41" the count is 3 and the byte is 0x41, which gives "AAA".
    const std::optional<int64_t> count = ParseDecimal(item.substr(0, mark));
    const std::optional<std::string> byte = ParseHexRun(item.substr(mark + 1));
    // The part after the star must be exactly one hex pair, so "3*4142" fails. The cap stops a
    // huge count from allocating memory.
    if (!count || *count < 0 || *count > kMaxRepeatCount || !byte || byte->size() != 1) {
        error = "bad repeated byte '" + std::string(item) + "' (expected COUNT*XX)";
        return std::nullopt;
    }
    return std::string(size_t(*count), byte->front());
}

std::optional<std::string> ParseQuoted(TextCursor& cursor, std::string& error) {
    const std::string_view rest = cursor.Rest();
    // The search starts at 1 to skip the opening quote. There are no escapes, so the first quote
    // found ends the text.
    const size_t close = rest.find(kQuote, 1);
    if (close == std::string_view::npos) {
        error = "quoted text without closing quote";
        return std::nullopt;
    }
    // For `"ab" 41`, close is 3: the cursor moves past the closing quote and "ab" is returned.
    cursor.Advance(close + 1);
    return std::string(rest.substr(1, close - 1));
}

std::optional<std::string> ParseItem(TextCursor& cursor, std::string& error) {
    // Quoted text may contain blanks, so it is read up to its closing quote rather than as a word.
    if (cursor.Rest().front() == kQuote) return ParseQuoted(cursor, error);
    const std::string_view item = cursor.ReadWord();
    // A star anywhere in the word selects the repeat form; any other word must be all hex pairs.
    if (item.find(kRepeatMark) != std::string_view::npos) return ParseRepeat(item, error);
    std::optional<std::string> bytes = ParseHexRun(item);
    if (!bytes) error = "bad hex bytes '" + std::string(item) + "' (expected pairs of hex digits)";
    return bytes;
}

}  // namespace

std::optional<std::string> ParseByteList(std::string_view text, std::string& error) {
    std::string bytes;
    TextCursor cursor(text);
    // Items are concatenated in order. The first bad item ends the parse with its message already
    // in `error`, and empty text gives an empty string.
    while (!cursor.AtEnd()) {
        const std::optional<std::string> item = ParseItem(cursor, error);
        if (!item) return std::nullopt;
        bytes += *item;
    }
    return bytes;
}

}  // namespace tandel::compiler
