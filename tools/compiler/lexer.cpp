// Splits a source line into its kind, its leading word and the rest, and reads words and numbers.
#include "lexer.h"

#include <charconv>

namespace tandel::compiler {
namespace {

constexpr char kCommentMark = '\'';
constexpr char kDirectiveMark = '$';
constexpr char kRawTokenMark = '#';
constexpr char kLabelMark = ':';

// The first byte is tested before the label shape, so "$x:" is a directive and "'x:" a comment. A
// label is a lone word of at least two bytes that ends in ':' with nothing after it. A bare ":" is
// therefore lexed as a statement.
LineKind KindOf(std::string_view line, std::string_view firstWord, std::string_view rest) {
    if (line.empty() || line.front() == kCommentMark) return LineKind::Nothing;
    if (line.front() == kDirectiveMark) return LineKind::Directive;
    if (line.front() == kRawTokenMark) return LineKind::RawToken;
    if (rest.empty() && firstWord.size() > 1 && firstWord.back() == kLabelMark) return LineKind::Label;
    return LineKind::Statement;
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view TextCursor::Rest() {
    while (!text_.empty() && IsBlank(text_.front())) text_.remove_prefix(1);
    return text_;
}

std::string_view TextCursor::ReadWord() {
    const std::string_view rest = Rest();
    size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    text_.remove_prefix(end);
    return rest.substr(0, end);
}

LexedLine LexLine(std::string_view text) {
    const std::string_view line = TrimBlanks(text);
    TextCursor cursor(line);
    const std::string_view firstWord = cursor.ReadWord();
    // Rest() is read after ReadWord, so `rest` starts behind the first word with its leading
    // blanks skipped. Its trailing blanks were already trimmed from `line`.
    LexedLine lexed{KindOf(line, firstWord, cursor.Rest()), firstWord, cursor.Rest(), line};
    switch (lexed.kind) {
        case LineKind::Directive:
        // Drops the '$' or '#' mark so that `head` holds only the directive name or the token
        // number text. A label drops its closing ':' instead.
        case LineKind::RawToken: lexed.head.remove_prefix(1); break;
        case LineKind::Label: lexed.head.remove_suffix(1); break;
        case LineKind::Nothing:
        case LineKind::Statement: break;
    }
    return lexed;
}

std::optional<int64_t> ParseDecimal(std::string_view text) {
    // from_chars accepts a leading '-' but not a '+', so one '+' is removed first. "+-5" keeps its
    // '+', so it fails instead of reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow, trailing bytes such as "12x" and empty text all give nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace tandel::compiler
