// Splits a source line into its kind, its leading word and the rest, and reads words and numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandel::compiler {

enum class LineKind {
    Nothing,    // blank line or comment ('): emits no program line
    Label,      // name:
    Directive,  // $NAME arguments
    RawToken,   // #number operands
    Statement,  // KEYWORD operands
};

struct LexedLine {
    LineKind kind = LineKind::Nothing;
    std::string_view head;  // label name, directive name, token number text or keyword
    std::string_view rest;  // what follows the head, without the blanks around it
    std::string_view text;  // the whole line without the blanks around it
};

LexedLine LexLine(std::string_view text);

bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);

// Reads blank-separated words from the front of a text.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : text_(text) {}

    // The unread text without its leading blanks.
    std::string_view Rest();
    bool AtEnd() { return Rest().empty(); }
    std::string_view ReadWord();
    void Advance(size_t count) { text_.remove_prefix(count); }

private:
    std::string_view text_;
};

// Decimal integer with an optional sign; nothing if the text is anything else.
std::optional<int64_t> ParseDecimal(std::string_view text);

}  // namespace tandel::compiler
