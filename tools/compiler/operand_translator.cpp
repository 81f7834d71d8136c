// Turns a statement's operand text into the tokenized rest-of-line bytes the runtime reads.
#include "operand_translator.h"

#include <utility>

#include "byte_list.h"
#include "keywords.h"
#include "lexer.h"
#include "operand_lexer.h"
#include "runtime_names.h"

namespace tandel::compiler {
namespace {

constexpr char kFourByteOperatorMark = 0x15;
constexpr char kFourByteOperatorEnd = '|';
constexpr char kFunctionMark = '@';
constexpr char kDefinitionCallToken = 0x14;
constexpr char kRawTokenMark = '#';
constexpr char kMethodArgumentsMark = ':';
constexpr std::string_view kMethodCallFunction = "METHOD";
constexpr std::string_view kTypeCharacters = "$!&%";
// Its first operand names a procedure, not a value.
constexpr std::string_view kCallbackFunction = "CALLBACK";

// The priority digit is compared with the single-byte operators' fixed priorities
// (^ 5; * / \ 4; + - 3; = < > 2). The CASE statement recognises <> <= >= only with digit 1.
struct FourByteOperator {
    std::string_view spelling;
    char code;
    char priority;
};
constexpr FourByteOperator kFourByteOperators[] = {
    {"<>", '#', '1'},  {"<=", 'L', '1'},  {">=", 'G', '1'},  {"MOD", 'M', '4'}, {"SHL", 'l', '4'},
    {"SHR", 'r', '4'}, {"BAND", 'a', '4'}, {"BOR", '|', '3'}, {"AND", 'U', '0'}, {"OR", 'O', '0'},
};

// Compares the upper-cased spelling, so "mod" and "Mod" are operators too; symbol spellings such
// as "<>" match as written.
const FourByteOperator* FindFourByteOperator(std::string_view spelling) {
    const std::string upper = UpperCaseAscii(spelling);
    for (const FourByteOperator& op : kFourByteOperators) {
        if (op.spelling == upper) return &op;
    }
    return nullptr;
}

// For example, "MOD" becomes the four bytes 0x15, 'M', '4', '|'.
std::string EncodeOperator(const FourByteOperator& op) {
    return {kFourByteOperatorMark, op.code, op.priority, kFourByteOperatorEnd};
}

// "#N" with N 0-255: a token written by number.
std::optional<uint8_t> RawTokenNumber(std::string_view text) {
    // "#255" gives 255. "#256", "#-1", "#" and "#x" give nothing.
    if (!text.starts_with(kRawTokenMark)) return std::nullopt;
    const std::optional<int64_t> number = ParseDecimal(text.substr(1));
    if (!number || *number < 0 || *number > 255) return std::nullopt;
    return uint8_t(*number);
}

class Translator {
public:
    Translator(const WordReplacements& replacements, std::string& error) : replacements_(replacements), error_(error) {}

    // The starting byte offset of each piece is recorded before the piece is translated.
    // TranslateBareMethodCall uses these offsets to pull an element that was already written back
    // into a call's path.
    std::optional<TranslatedOperands> Translate(const std::vector<OperandPiece>& pieces) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            pieceOffsets_.push_back(result_.bytes.size());
            // `obj#.m(` is the method call `@obj#.m(` written without its '@'.
            if (IsBareMethodCall(pieces, i)) {
                blankBefore_ = lastWasWord_ = false;
                // i++ passes the current index and then skips the '(' piece, whose level the
                // method token opens instead. The extra offset entry keeps pieceOffsets_ indexed
                // by piece.
                TranslateBareMethodCall(pieces, i++);
                pieceOffsets_.push_back(result_.bytes.size());
                continue;
            }
            if (!TranslatePiece(pieces[i])) return std::nullopt;
        }
        // Each '(', '[' and call opens a level that a ')' or ']' closes. Any level still open at
        // the end fails the whole operand text.
        if (depth_ != 0) {
            Fail("unbalanced parentheses or brackets");
            return std::nullopt;
        }
        return std::move(result_);
    }

private:
    bool TranslatePiece(const OperandPiece& piece) {
        // This is computed before blankBefore_ is overwritten. A blank byte is kept only between
        // two non-operator words that had blanks between them. So "a  b" gives "a b", "a+b" gives
        // "a+b", and "a MOD b" gets no blanks around the operator.
        const bool wordFollowsWord =
            piece.kind == OperandPieceKind::Word && !IsOperatorWord(piece.text) && lastWasWord_ && blankBefore_;
        blankBefore_ = piece.kind == OperandPieceKind::Blank;
        // Blanks write no bytes; only their effect on the next word's separator is kept.
        if (blankBefore_) return true;
        // The flag set by a CALLBACK call applies only to the next non-blank piece. It is cleared
        // whether or not that piece is a word.
        const bool procedureReference = std::exchange(procedureReferenceNext_, false);
        if (procedureReference && piece.kind == OperandPieceKind::Word) return AddProcedureReference(piece.text);
        // Two words in a row stay apart, so that the runtime sees what was written.
        if (wordFollowsWord) Append(" ");
        lastWasWord_ = false;
        switch (piece.kind) {
            case OperandPieceKind::Blank: return true;
            case OperandPieceKind::String: return Append(piece.text);
            case OperandPieceKind::Word: return TranslateWord(piece.text);
            case OperandPieceKind::RawBytes: return TranslateRawBytes(piece.text);
            case OperandPieceKind::Call: return TranslateCall(piece.text);
            case OperandPieceKind::Symbol: return TranslateSymbol(piece.text);
        }
        return true;
    }

    bool TranslateWord(std::string_view word) {
        // Operators are tried before replacements, so an entry keyed by an operator word is never
        // used.
        if (const FourByteOperator* op = FindFourByteOperator(word)) return Append(EncodeOperator(*op));
        // Only words that are not operators set this flag, which is what decides the separating
        // blank in TranslatePiece.
        lastWasWord_ = true;
        const auto replacement = replacements_.find(UpperCaseAscii(word));
        if (replacement != replacements_.end()) return Append(replacement->second);
        // Only words of two or more bytes that begin with $ ! & or % go to the system-variable
        // lookup. A bare "$" is written as it is.
        if (word.size() > 1 && kTypeCharacters.find(word.front()) != std::string_view::npos) {
            return TranslateSystemVariable(word);
        }
        return Append(word);
    }

    // A type character followed by #N or by a system variable's name; anything else (the
    // number literals $FF, &17, %101) stays as written.
    bool TranslateSystemVariable(std::string_view word) {
        const std::string_view name = word.substr(1);
        if (name.starts_with(kRawTokenMark)) {
            const std::optional<uint8_t> token = RawTokenNumber(name);
            if (!token) return Fail("bad system variable token '" + std::string(word) + "' (expected #0 to #255)");
            // For example, "%#7" becomes '%' followed by the byte 7.
            return Append(std::string{word.front(), char(*token)});
        }
        // A known system-variable name becomes its type character followed by its token byte.
        if (const std::optional<uint8_t> token = FindSystemVariableToken(name)) {
            return Append(std::string{word.front(), char(*token)});
        }
        return Append(word);
    }

    bool TranslateRawBytes(std::string_view list) {
        std::optional<std::string> bytes = ParseByteList(list, error_);
        return bytes && Append(*bytes);
    }

    static bool IsBareMethodCall(const std::vector<OperandPiece>& pieces, size_t i) {
        return pieces[i].kind == OperandPieceKind::Word && IsMethodPath(pieces[i].text) && i + 1 < pieces.size() &&
               pieces[i + 1].kind == OperandPieceKind::Symbol && pieces[i + 1].text == "(";
    }

    // `arr#[i].m(`: the element written before `.m` becomes the start of the call's path.
    void TranslateBareMethodCall(const std::vector<OperandPiece>& pieces, size_t i) {
        const std::optional<size_t> element = ElementBefore(pieces, i);
        if (!element) return void(TranslateMethodCall(pieces[i].text));
        // Example: in "arr#[i].m(", the pieces "arr#", "[", "i" and "]" were already written from
        // `start`. Those bytes are cut out and put in front of ".m", so the path reads
        // "arr#[i].m".
        const size_t start = pieceOffsets_[*element];
        const std::string path = result_.bytes.substr(start) + std::string(pieces[i].text);
        result_.bytes.resize(start);
        // Calls inside the element's indices move behind the call's two bytes.
        for (FunctionCallSite& call : result_.functionCalls) {
            // The path is rewritten behind '@' and the method token, so call sites recorded inside
            // the cut element move by those two bytes.
            if (call.offset >= start) call.offset += 2;
        }
        TranslateMethodCall(path);
    }

    // The piece of `arr#` in `arr#[indices].m`, when `.m` at `i` follows such an element.
    static std::optional<size_t> ElementBefore(const std::vector<OperandPiece>& pieces, size_t i) {
        // Walks back from the ']' before `.m`, counting ']' as +1 and '[' as -1, until it reaches
        // the matching '['. The element is the word just before that '[' only if the word ends
        // with '#'.
        if (pieces[i].text.front() != '.' || i == 0 || pieces[i - 1].text != "]") return std::nullopt;
        int depth = 0;
        for (size_t at = i; at-- > 0;) {
            if (pieces[at].kind != OperandPieceKind::Symbol) continue;
            depth += pieces[at].text == "]" ? 1 : pieces[at].text == "[" ? -1 : 0;
            if (depth != 0) continue;
            const bool named = at > 0 && pieces[at - 1].kind == OperandPieceKind::Word && pieces[at - 1].text.ends_with('#');
            return named ? std::optional<size_t>(at - 1) : std::nullopt;
        }
        return std::nullopt;
    }

    // The method call function's argument text is the member path, ':' and the arguments.
    bool TranslateMethodCall(std::string_view path) {
        ++depth_;
        // For the path "obj#.m" this writes '@', the METHOD token and "obj#.m:". The arguments and
        // the closing ')' follow as ordinary pieces.
        return Append(std::string{kFunctionMark, char(*FindFunctionToken(kMethodCallFunction))} + std::string(path) +
                      kMethodArgumentsMark);
    }

    // The call keeps its closing ')' but loses its '(': the function token opens the level.
    bool TranslateCall(std::string_view name) {
        if (IsMethodPath(name)) return TranslateMethodCall(name);
        ++depth_;
        // "@#12(" writes function token 12 directly. A '#' name that is not 0 to 255 is an error,
        // not a name lookup.
        std::optional<uint8_t> token = RawTokenNumber(name);
        if (name.starts_with(kRawTokenMark) && !token) {
            return Fail("bad function token '@" + std::string(name) + "' (expected @#0( to @#255()");
        }
        if (!token) token = FindFunctionToken(name);
        if (token) {
            // The flag is set only for CALLBACK, so only that function's next word is recorded as
            // a procedure reference instead of being written.
            procedureReferenceNext_ = token == FindFunctionToken(kCallbackFunction);
            return Append(std::string{kFunctionMark, char(*token)});
        }
        // A name that is neither a token number nor a built-in is taken as one of the program's
        // own functions. It gets '@', 0x14 and four zero bytes, and their offset is recorded for
        // the parser to fill. The parser reports names it cannot resolve.
        Append(std::string{kFunctionMark, kDefinitionCallToken});
        result_.functionCalls.push_back({result_.bytes.size(), std::string(name)});
        return Append(std::string(4, '\0'));
    }

    // The parser writes the procedure's header line index here once every procedure is known.
    bool AddProcedureReference(std::string_view name) {
        // No bytes are written here. The recorded offset is where the parser later inserts the
        // procedure's line index as decimal text.
        result_.functionCalls.push_back({result_.bytes.size(), std::string(name), true});
        return true;
    }

    bool TranslateSymbol(std::string_view symbol) {
        if (const FourByteOperator* op = FindFourByteOperator(symbol)) return Append(EncodeOperator(*op));
        // The operator symbols <>, <= and >= return above, so they never change the depth.
        if (symbol == "(" || symbol == "[") ++depth_;
        if (symbol == ")" || symbol == "]") {
            // A closer with no open level fails at once; for example, "a)" is an error.
            if (depth_ == 0) return Fail(std::string(symbol) + " without its opening bracket");
            --depth_;
        }
        return Append(symbol);
    }

    bool Append(std::string_view bytes) {
        result_.bytes += bytes;
        return true;
    }

    bool Fail(std::string problem) {
        error_ = std::move(problem);
        return false;
    }

    const WordReplacements& replacements_;
    std::string& error_;
    TranslatedOperands result_;
    int depth_ = 0;
    bool lastWasWord_ = false;
    bool blankBefore_ = false;
    bool procedureReferenceNext_ = false;
    // Holds one entry per piece, including the '(' skipped after a bare method call.
    std::vector<size_t> pieceOffsets_;  // where each piece's bytes begin
};

}  // namespace

std::optional<TranslatedOperands> TranslateOperands(std::string_view text, const WordReplacements& replacements,
                                                    std::string& error) {
    // Splitting errors and translation errors are both reported through the same `error`.
    const std::optional<std::vector<OperandPiece>> pieces = SplitOperandPieces(text, error);
    if (!pieces) return std::nullopt;
    return Translator(replacements, error).Translate(*pieces);
}

bool IsMethodPath(std::string_view name) {
    // ".5" is a number, not a path, because its second byte is a digit. ".m" and ".SUPER.m" are
    // paths, and so is anything containing "#." or "].".
    const bool fromPrefix = name.size() > 1 && name.front() == '.' && !(name[1] >= '0' && name[1] <= '9');
    return fromPrefix || name.find("#.") != std::string_view::npos || name.find("].") != std::string_view::npos;
}

bool IsOperatorWord(std::string_view word) { return FindFourByteOperator(word) != nullptr; }

// A text that fails to split gives npos. The returned offset counts from the start of `text`,
// because each piece is a view into it.
size_t FindOperandWord(std::string_view text, std::string_view word) {
    std::string ignored;
    const std::optional<std::vector<OperandPiece>> pieces = SplitOperandPieces(text, ignored);
    if (!pieces) return std::string_view::npos;
    const std::string upper = UpperCaseAscii(word);
    for (const OperandPiece& piece : *pieces) {
        if (piece.kind == OperandPieceKind::Word && UpperCaseAscii(piece.text) == upper) {
            return size_t(piece.text.data() - text.data());
        }
    }
    return std::string_view::npos;
}

}  // namespace tandel::compiler
