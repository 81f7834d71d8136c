// The key language of SENDKEYS: modifier characters, groups, key names in braces with repeat
// counts, read into the key strokes to synthesise.
#include "gui/key_text.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "expr/name_case.h"

namespace tandel {
namespace {

struct KeyName {
    std::string_view name;
    uint8_t virtualKey;
};

constexpr KeyName kKeyNames[] = {
    {"BS", VK_BACK},         {"BACKSPACE", VK_BACK},  {"BKSP", VK_BACK},         {"BREAK", VK_PAUSE},
    {"CAPSLOCK", VK_CAPITAL}, {"CLEAR", VK_CLEAR},    {"DEL", VK_DELETE},        {"DELETE", VK_DELETE},
    {"DOWN", VK_DOWN},       {"END", VK_END},         {"ENTER", VK_RETURN},      {"ESC", VK_ESCAPE},
    {"ESCAPE", VK_ESCAPE},   {"HELP", VK_HELP},       {"HOME", VK_HOME},         {"INSERT", VK_INSERT},
    {"LEFT", VK_LEFT},       {"NUMLOCK", VK_NUMLOCK}, {"PGDN", VK_NEXT},         {"PGUP", VK_PRIOR},
    {"PRTSC", VK_SNAPSHOT},  {"RIGHT", VK_RIGHT},     {"SCROLLLOCK", VK_SCROLL}, {"TAB", VK_TAB},
    {"UP", VK_UP},
};

constexpr int kHighestFunctionKey = 24;

// "F1" to "F24".
uint8_t FunctionKeyOfName(std::string_view upper) {
    if (upper.size() < 2 || upper.size() > 3 || upper[0] != 'F') return 0;
    int number = 0;
    for (char digit : upper.substr(1)) {
        if (digit < '0' || digit > '9') return 0;
        number = number * 10 + (digit - '0');
    }
    return number >= 1 && number <= kHighestFunctionKey ? uint8_t(VK_F1 + number - 1) : 0;
}

bool IsModifier(char c) { return c == '+' || c == '^' || c == '%'; }

// Reads the text left to right, keeping the modifiers that apply to the next key.
class KeyTextReader {
public:
    explicit KeyTextReader(std::string_view text) : text_(text) {}

    std::vector<KeyStroke> Read() {
        while (position_ < text_.size()) {
            if (!ReadOne()) break;
        }
        return std::move(strokes_);
    }

private:
    // False when the rest of the text is to be ignored (a "{" without its "}").
    bool ReadOne() {
        const char c = text_[position_++];
        if (IsModifier(c)) {
            SetModifier(c);
            if (position_ < text_.size() && text_[position_] == '(') {
                inGroup_ = true;
                ++position_;
            }
        } else if (c == ')' && inGroup_) {
            inGroup_ = false;
            ClearModifiers();
        } else if (c == '{') {
            return ReadBraces();
        } else if (c == '~') {
            AddKey(VK_PAUSE, 1);
        } else {
            AddCharacter(c, 1);
        }
        return true;
    }

    void SetModifier(char c) {
        if (c == '+') modifiers_.shift = true;
        if (c == '^') modifiers_.ctrl = true;
        if (c == '%') modifiers_.alt = true;
    }

    void ClearModifiers() { modifiers_ = {}; }

    // After "{": a name up to "}" (a "}" right after the brace is the name), then a blank and
    // a count may follow inside.
    bool ReadBraces() {
        if (position_ >= text_.size()) return false;
        const size_t close = text_.find('}', position_ + 1);
        if (close == std::string_view::npos) return false;
        std::string_view inside = text_.substr(position_, close - position_);
        position_ = close + 1;
        int32_t count = 1;
        if (const size_t blank = inside.find(' '); blank != std::string_view::npos && blank > 0) {
            count = std::max(0, std::atoi(std::string(inside.substr(blank + 1)).c_str()));
            inside = inside.substr(0, blank);
        }
        if (const uint8_t key = VirtualKeyOfName(inside)) {
            AddKey(key, count);
        } else if (!inside.empty()) {
            AddCharacter(inside[0], count);
        }
        return true;
    }

    // A character is typed with the modifiers its key needs on the keyboard layout, Ctrl and
    // Alt together for those typed with AltGr.
    void AddCharacter(char c, int32_t count) {
        const SHORT scan = VkKeyScanA(c);
        if (scan == -1) return EndKey();
        const uint8_t shiftState = HIBYTE(scan);
        KeyStroke stroke = modifiers_;
        stroke.virtualKey = LOBYTE(scan);
        stroke.shift = stroke.shift || (shiftState & 1);
        stroke.ctrl = stroke.ctrl || (shiftState & 2);
        stroke.alt = stroke.alt || (shiftState & 4);
        stroke.count = count;
        strokes_.push_back(stroke);
        EndKey();
    }

    void AddKey(uint8_t virtualKey, int32_t count) {
        KeyStroke stroke = modifiers_;
        stroke.virtualKey = virtualKey;
        stroke.count = count;
        strokes_.push_back(stroke);
        EndKey();
    }

    void EndKey() {
        if (!inGroup_) ClearModifiers();
    }

    std::string_view text_;
    size_t position_ = 0;
    KeyStroke modifiers_;
    bool inGroup_ = false;
    std::vector<KeyStroke> strokes_;
};

}  // namespace

uint8_t VirtualKeyOfName(std::string_view name) {
    std::string upper(name);
    UpperName(upper);
    for (const KeyName& entry : kKeyNames) {
        if (entry.name == upper) return entry.virtualKey;
    }
    return FunctionKeyOfName(upper);
}

std::vector<KeyStroke> ParseKeyText(std::string_view text) { return KeyTextReader(text).Read(); }

}  // namespace tandel
