// The backslash escapes of string literals, as the ESCAPE setting asks.
#include "expr/escapes.h"

#include <cstring>

#include "expr/expression_settings.h"
#include "expr/result_registers.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidEscape = 158;

// Returns -1 for any byte that is not a hex digit, upper or lower case.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte a one-letter escape stands for, or -1; "\n" is handled apart (two bytes).
int SimpleEscape(char letter) {
    switch (letter) {
        case '\\': return '\\';
        case 'a': return 7;
        case 'b': return 8;
        case 'f': return 12;
        case 't': return 9;
        case 'r': return 13;
        case 'q': return '"';
        case 'z': return 0;
        default: return -1;
    }
}

// Copies in_ to out_ left to right, with at_ as the read position; in_ refers to the caller's
// string, which ReplaceEscapes swaps only after Run ends.
class EscapeReplacer {
public:
    EscapeReplacer(const std::string& text, bool fileNameMode) : in_(text), fileNameMode_(fileNameMode) {
        out_.reserve(text.size());
    }

    bool Run() {
        while (at_ < in_.size()) {
            // A backslash as the last byte has no letter after it and is copied unchanged.
            if (in_[at_] == '\\' && at_ + 1 < in_.size()) {
                ReplaceOne(in_[at_ + 1]);
            } else {
                out_ += in_[at_++];
            }
        }
        return valid_;
    }

    std::string& Result() { return out_; }

private:
    void Keep(size_t count) {
        out_.append(in_, at_, count);
        at_ += count;
    }

    void Replace(std::string_view bytes, size_t consumed) {
        out_ += bytes;
        at_ += consumed;
    }

    // Only ESCAPE 2 reports the error; under any other setting the two bytes are kept silently.
    void KeepInvalid(char letter) {
        if (gExpressionSettings.escape == 2) {
            const char escape[] = {'\\', letter};
            valid_ = FailEvaluation(kInvalidEscape, std::string_view(escape, 2));
        }
        Keep(2);
    }

    void ReplaceHex() {
        // "\x" needs two more bytes: in "\x41" at_ is 0, 3 < 4, and the byte becomes 4*16+1 = 65.
        if (at_ + 3 >= in_.size()) return KeepInvalid('x');
        const int high = HexValue(in_[at_ + 2]);
        const int low = HexValue(in_[at_ + 3]);
        // Non-hex digits keep all four bytes, with no error even under ESCAPE 2.
        if (high < 0 || low < 0) return Keep(4);
        const char byte = char(high * 16 + low);
        Replace(std::string_view(&byte, 1), 4);
    }

    void ReplaceOne(char letter) {
        // In file-name mode only a doubled backslash shrinks; every other pair, "\n" too, stays as
        // written.
        if (fileNameMode_) return letter == '\\' ? Replace("\\", 2) : Keep(2);
        if (letter == 'n') return Replace("\r\n", 2);
        if (letter == 'x') return ReplaceHex();
        const int byte = SimpleEscape(letter);
        if (byte < 0) return KeepInvalid(letter);
        const char replaced = char(byte);
        Replace(std::string_view(&replaced, 1), 2);
    }

    const std::string& in_;
    std::string out_;
    size_t at_ = 0;
    bool fileNameMode_;
    bool valid_ = true;
};

}  // namespace

bool ReplaceEscapes(std::string& text, bool fileNameMode) {
    // Without any backslash the text is left untouched and no copy is made.
    if (!std::memchr(text.data(), '\\', text.size())) return true;
    EscapeReplacer replacer(text, fileNameMode);
    const bool valid = replacer.Run();
    text.swap(replacer.Result());
    return valid;
}

}  // namespace tandel
