// Programs write regular expressions with '~' as the escape character; the engine reads '\'.
#include "expr/pattern_translation.h"

#include <cstdint>
#include <cstdio>

namespace tandel {
namespace {

constexpr char kEscape = '~';

bool IsAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string ByteEscape(unsigned code) {
    char text[12];
    std::snprintf(text, sizeof text, "\\x{%02X}", code);
    return text;
}

class Translator {
public:
    explicit Translator(std::string_view pattern) : pattern_(pattern) {}

    std::optional<std::string> Run() {
        while (at_ < pattern_.size()) {
            const char c = pattern_[at_++];
            if (c == kEscape) {
                if (!Escape()) return std::nullopt;
            } else if (c == '\\') {
                out_ += "\\\\";  // an ordinary character here
            } else {
                Plain(c);
            }
        }
        return out_;
    }

private:
    // Tracks character classes so that escapes that mean nothing inside one are refused and
    // a ']' that opens the class stays a member.
    void Plain(char c) {
        out_ += c;
        if (!inClass_) {
            if (c == '[') {
                inClass_ = true;
                classStart_ = out_.size();
            }
            return;
        }
        const size_t length = out_.size() - classStart_;
        const bool leading = length == 1 || (length == 2 && out_[classStart_] == '^');
        if (c == '[' && at_ < pattern_.size() && pattern_[at_] == ':') {
            const size_t close = pattern_.find(":]", at_ + 1);
            if (close != std::string_view::npos) {
                out_.append(pattern_.substr(at_, close + 2 - at_));
                at_ = close + 2;
            }
        } else if (c == ']' && !leading) {
            inClass_ = false;
        }
    }

    bool Escape() {
        if (at_ >= pattern_.size()) return false;
        const char c = pattern_[at_++];
        switch (c) {
            case 'd': case 'D': case 'w': case 'W': case 's': case 'S':
                out_ += '\\';
                out_ += c;
                return true;
            case 'b': case 'B': case 'A':
                return OutsideClass(std::string("\\") + c);
            case 'Z': return OutsideClass("\\z");  // \Z would also match before a final newline
            case 't': return Byte(9);
            case 'n': return Byte(10);
            case 'r': return Byte(13);
            case 'f': return Byte(12);
            case 'a': return Byte(7);
            case 'e': return Byte(27);
            case 'x': return HexByte();
            case '0': out_ += '0'; return true;
            default: break;
        }
        if (c >= '1' && c <= '9') return OutsideClass(std::string("\\g{") + c + "}");
        // Other letters and digits stay plain: the engine gives many of them meanings of its own.
        if (IsAlphanumeric(c)) {
            out_ += c;
            return true;
        }
        out_ += '\\';
        out_ += c;
        return true;
    }

    bool OutsideClass(const std::string& text) {
        if (inClass_) return false;
        out_ += text;
        return true;
    }

    bool Byte(unsigned code) {
        out_ += ByteEscape(code);
        return true;
    }

    // Two hexadecimal digits, or any number of them in braces, up to 255.
    bool HexByte() {
        unsigned code = 0;
        if (at_ < pattern_.size() && pattern_[at_] == '{') {
            const size_t close = pattern_.find('}', at_);
            if (close == std::string_view::npos || close == at_ + 1) return false;
            for (size_t i = at_ + 1; i < close; ++i) {
                const int digit = HexValue(pattern_[i]);
                if (digit < 0) return false;
                code = code * 16 + unsigned(digit);
                if (code > 255) return false;
            }
            at_ = close + 1;
            return Byte(code);
        }
        for (int i = 0; i < 2; ++i, ++at_) {
            const int digit = at_ < pattern_.size() ? HexValue(pattern_[at_]) : -1;
            if (digit < 0) return false;
            code = code * 16 + unsigned(digit);
        }
        return Byte(code);
    }

    std::string_view pattern_;
    size_t at_ = 0;
    std::string out_;
    bool inClass_ = false;
    size_t classStart_ = 0;  // where the class's members begin in out_
};

}  // namespace

std::optional<std::string> TranslatePattern(std::string_view pattern) { return Translator(pattern).Run(); }

}  // namespace tandel
