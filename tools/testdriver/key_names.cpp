// Keys by name for the script's key steps.
#include "key_names.h"

#include <cctype>
#include <string>

namespace tandel::testdriver {
namespace {

struct NamedKey {
    const char* name;
    WORD virtualKey;
};

// VirtualKeyByName upper-cases both sides, so "return" and "RETURN" both match; "Alt", "PageDown"
// and "PageUp" map to VK_MENU, VK_NEXT and VK_PRIOR, which are the Windows names for those keys.
constexpr NamedKey kNamedKeys[] = {
    {"Alt", VK_MENU},        {"Back", VK_BACK},       {"Ctrl", VK_CONTROL},  {"Delete", VK_DELETE},
    {"Down", VK_DOWN},       {"End", VK_END},         {"Escape", VK_ESCAPE}, {"Home", VK_HOME},
    {"Insert", VK_INSERT},   {"Left", VK_LEFT},       {"PageDown", VK_NEXT}, {"PageUp", VK_PRIOR},
    {"Return", VK_RETURN},   {"Right", VK_RIGHT},     {"Shift", VK_SHIFT},   {"Space", VK_SPACE},
    {"Tab", VK_TAB},         {"Up", VK_UP},
};

// Function keys are consecutive from VK_F1, so "F<n>" for n from 1 up to this count maps to VK_F1
// + n - 1.
constexpr int kFunctionKeys = 24;
constexpr unsigned long kLastVirtualKey = 254;

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& character : upper) character = char(std::toupper(static_cast<unsigned char>(character)));
    return upper;
}

// "#<decimal>" for a key without a name.
std::optional<WORD> NumberedKey(std::string_view name) {
    // A length of 2 to 4 allows '#' plus one to three digits, so code stays at or below 999 and
    // cannot overflow; "#65" gives 65, while "#0", "#255" and "#" give nullopt.
    if (name.size() < 2 || name.size() > 4 || name.front() != '#') return std::nullopt;
    unsigned long code = 0;
    for (const char digit : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(digit))) return std::nullopt;
        code = code * 10 + unsigned(digit - '0');
    }
    if (code == 0 || code > kLastVirtualKey) return std::nullopt;
    return WORD(code);
}

// "F1" to "F24".
std::optional<WORD> FunctionKey(const std::string& upper) {
    // This takes 'F' plus one or two digits: "F12" gives VK_F1 + 11, while "F0", "F25" and "FX"
    // give nullopt.
    if (upper.size() < 2 || upper.size() > 3 || upper.front() != 'F') return std::nullopt;
    int number = 0;
    for (const char digit : upper.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(digit))) return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    if (number < 1 || number > kFunctionKeys) return std::nullopt;
    return WORD(VK_F1 + number - 1);
}

}  // namespace

std::optional<WORD> VirtualKeyByName(std::string_view name) {
    const std::string upper = Upper(name);
    // Letters and digits are their own virtual keys.
    if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0]))) return WORD(upper[0]);
    // Named keys are tried before the function-key and '#' forms, and no named key starts with 'F'
    // followed by digits or with '#'.
    for (const auto& key : kNamedKeys)
        if (Upper(key.name) == upper) return key.virtualKey;
    if (const auto function = FunctionKey(upper)) return function;
    // This gets the name as given; case does not matter for '#' and digits.
    return NumberedKey(name);
}

bool IsModifierKey(WORD virtualKey) {
    return virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU;
}

}  // namespace tandel::testdriver
