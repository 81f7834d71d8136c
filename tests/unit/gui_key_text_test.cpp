// The key language of SENDKEYS: which strokes a key text types (on the US keyboard layout the
// test prefix has), and the key name table.
#include "gui/key_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tandel {
namespace {

// Each stroke as [S][C][A]<virtual key>[*count], blank-separated.
std::string Described(const std::vector<KeyStroke>& strokes) {
    std::string text;
    for (const KeyStroke& stroke : strokes) {
        if (!text.empty()) text += ' ';
        text += std::string(stroke.shift ? "S" : "") + (stroke.ctrl ? "C" : "") + (stroke.alt ? "A" : "");
        text += std::to_string(stroke.virtualKey);
        if (stroke.count != 1) text += "*" + std::to_string(stroke.count);
    }
    return text;
}

TEST(KeyText, TypesTheStrokesOfEachForm) {
    struct Case {
        const char* keys;
        const char* strokes;
    };
    constexpr Case kCases[] = {
        {"abc", "65 66 67"},
        {"aB", "65 S66"},                          // a capital takes Shift from the layout
        {"+abc", "S65 66 67"},                     // a modifier holds for the next key only
        {"+(abc)d", "S65 S66 S67 68"},             // a group keeps it until ")"
        {"^%(x)", "CA88"},
        {"%f", "A70"},
        {"^+a", "SC65"},
        {"{LEFT 3}", "37*3"},
        {"{left}", "37"},
        {"{x 4}", "88*4"},                         // not a key name: its first character
        {"{xyz}", "88"},
        {"{}}", "S221"},                           // a "}" right after the brace is the name
        {"{F12}{f1}{F24}{F25}", "123 112 135 S70"}, // F25 is no name: its capital "F"
        {"~", "19"},                               // the pause key, not Return
        {"+{TAB 2}", "S9*2"},
        {"{ENTER 0}", "13*0"},
        {"ab{LEFT", "65 66"},                      // an open "{" ends the text
        {"a{", "65"},
        {"", ""},
    };
    for (const Case& c : kCases) EXPECT_EQ(Described(ParseKeyText(c.keys)), c.strokes) << c.keys;
}

TEST(KeyText, NamesTheKeysOfTheTable) {
    struct Case {
        const char* name;
        uint8_t virtualKey;
    };
    constexpr Case kCases[] = {
        {"BS", 8},       {"backspace", 8}, {"BKSP", 8},      {"BREAK", 19},     {"CAPSLOCK", 20}, {"CLEAR", 12},
        {"DEL", 46},     {"Delete", 46},   {"DOWN", 40},     {"END", 35},       {"ENTER", 13},    {"ESC", 27},
        {"ESCAPE", 27},  {"HELP", 47},     {"HOME", 36},     {"INSERT", 45},    {"LEFT", 37},     {"NUMLOCK", 144},
        {"PGDN", 34},    {"PGUP", 33},     {"PRTSC", 44},    {"RIGHT", 39},     {"SCROLLLOCK", 145},
        {"TAB", 9},      {"UP", 38},       {"F1", 112},      {"f9", 120},       {"F10", 121},     {"F24", 135},
        {"F0", 0},       {"F25", 0},       {"F1A", 0},       {"", 0},           {"LEFTX", 0},     {"RETURN", 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(VirtualKeyOfName(c.name), c.virtualKey) << c.name;
}

}  // namespace
}  // namespace tandel
