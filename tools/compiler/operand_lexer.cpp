// Splits the operand text of a source line into the pieces the operand translator rewrites.
#include "operand_lexer.h"

#include <array>
#include <cstdint>

#include "lexer.h"

namespace tandel::compiler {
namespace {

constexpr char kQuote = '"';
constexpr char kCallMark = '@';
constexpr char kRawOpen = '{';
constexpr char kRawClose = '}';
// These are checked before the one-byte fallback, so each of them becomes a single Symbol piece
// that the translator can map to a four-byte operator.
constexpr std::array<std::string_view, 3> kTwoCharacterSymbols{"<>", "<=", ">="};

// Besides letters and digits, the marks _ . % & ! $ # and every byte >= 0x80 are word bytes. So
// "a$", "$FF", "%#7" and "obj#.m" each stay one word.
bool IsWordByte(char c) {
    const uint8_t byte = uint8_t(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || byte >= 0x80 ||
           std::string_view("_.%&!$#").find(c) != std::string_view::npos;
}

size_t WordLength(std::string_view text) {
    size_t length = 0;
    while (length < text.size() && IsWordByte(text[length])) ++length;
    return length;
}

class PieceSplitter {
public:
    PieceSplitter(std::string_view text, std::string& error) : text_(text), error_(error) {}

    std::optional<std::vector<OperandPiece>> Split() {
        while (!text_.empty()) {
            if (!SplitNext()) return std::nullopt;
        }
        return std::move(pieces_);
    }

private:
    // The first byte picks the piece: blanks, quote, brace and '@' come first, then word bytes,
    // then symbols. Each branch either consumes at least one byte or fails, so Split always ends.
    bool SplitNext() {
        const char c = text_.front();
        if (IsBlank(c)) return Take(OperandPieceKind::Blank, BlankLength());
        if (c == kQuote) return TakeEnclosed(OperandPieceKind::String, kQuote, "string without closing quote");
        if (c == kRawOpen) return TakeEnclosed(OperandPieceKind::RawBytes, kRawClose, "{ without closing }");
        if (c == kCallMark) return TakeCall();
        if (IsWordByte(c)) return Take(OperandPieceKind::Word, WordLength(text_));
        for (std::string_view symbol : kTwoCharacterSymbols) {
            if (text_.starts_with(symbol)) return Take(OperandPieceKind::Symbol, symbol.size());
        }
        return Take(OperandPieceKind::Symbol, 1);
    }

    size_t BlankLength() const {
        size_t length = 0;
        while (length < text_.size() && IsBlank(text_[length])) ++length;
        return length;
    }

    // String pieces keep their quotes; raw-byte pieces drop their braces.
    bool TakeEnclosed(OperandPieceKind kind, char close, const char* problem) {
        // The search starts at 1 so that the opening mark is not taken for the closing one. There
        // is no escape, so a string ends at its next quote. For example, "\"ab\" x" gives end 3
        // and the string piece "\"ab\"".
        const size_t end = text_.find(close, 1);
        if (end == std::string_view::npos) return Fail(problem);
        if (kind == OperandPieceKind::String) return Take(kind, end + 1);
        // The braces are dropped: "{1,2}" gives the piece text "1,2".
        pieces_.push_back({kind, text_.substr(1, end - 1)});
        text_.remove_prefix(end + 1);
        return true;
    }

    bool TakeCall() {
        // For "@sin(x)", nameLength is 3 and text_[4] is '('. The piece holds "sin" and five bytes
        // are consumed, so this '(' never becomes a Symbol piece.
        const size_t nameLength = WordLength(text_.substr(1));
        // The size test keeps the read of the '(' inside the text. An '@' at the end, or an '@'
        // followed by a word with no '(', fails here.
        if (nameLength == 0 || text_.size() <= nameLength + 1 || text_[nameLength + 1] != '(') {
            return Fail("'@' must be followed by a function name and '('");
        }
        pieces_.push_back({OperandPieceKind::Call, text_.substr(1, nameLength)});
        text_.remove_prefix(nameLength + 2);
        return true;
    }

    bool Take(OperandPieceKind kind, size_t length) {
        pieces_.push_back({kind, text_.substr(0, length)});
        text_.remove_prefix(length);
        return true;
    }

    bool Fail(const char* problem) {
        error_ = problem;
        return false;
    }

    // Pieces are views into the caller's text, so that text must outlive the returned vector.
    std::string_view text_;
    std::string& error_;
    std::vector<OperandPiece> pieces_;
};

}  // namespace

std::optional<std::vector<OperandPiece>> SplitOperandPieces(std::string_view text, std::string& error) {
    return PieceSplitter(text, error).Split();
}

}  // namespace tandel::compiler
