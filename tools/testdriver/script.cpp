// The per-test script: its table of line kinds and the parsing of each step.
#include "script.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "key_names.h"
#include "script_words.h"
#include "transcript.h"

namespace tandel::testdriver {
namespace {

constexpr long long kLowestMessageValue = -0x80000000LL;
constexpr long long kHighestMessageValue = 0xFFFFFFFFLL;
constexpr long long kLongestSleepMs = 600000;
constexpr long long kHighestCommand = 0xFFFF;

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const auto [word, rest] = FirstWordAndRest(text);
        words.push_back(word);
        text = rest;
    }
    return words;
}

// Decimal, or hexadecimal after "0x"; a leading minus for negative values.
std::optional<long long> ParseNumber(std::string_view text, long long lowest, long long highest) {
    const std::string digits(text);
    if (digits.empty()) return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 0);
    if (*end != '\0' || value < lowest || value > highest) return std::nullopt;
    return value;
}

std::optional<Step> ParseType(std::string_view rest) {
    auto text = UnescapeControlCharacters(rest);
    if (!text || text->empty()) return std::nullopt;
    return TypeStep{std::move(*text)};
}

std::optional<Step> ParseKey(std::string_view rest) {
    KeyStep step;
    while (true) {
        const size_t plus = rest.find('+', 1);
        const auto key = VirtualKeyByName(rest.substr(0, plus));
        if (!key) return std::nullopt;
        if (plus == std::string_view::npos) {
            step.key = *key;
            return step;
        }
        if (!IsModifierKey(*key)) return std::nullopt;
        step.modifiers.push_back(*key);
        rest = rest.substr(plus + 1);
    }
}

std::optional<Step> ParseClick(std::string_view rest) {
    std::vector<std::string_view> words = Words(rest);
    ClickStep step;
    if (!words.empty() && (words.front() == "left" || words.front() == "right")) {
        step.rightButton = words.front() == "right";
        words.erase(words.begin());
    }
    if (words.size() != 2) return std::nullopt;
    const auto x = ParseNumber(words[0], -0x8000, 0x7FFF), y = ParseNumber(words[1], -0x8000, 0x7FFF);
    if (!x || !y) return std::nullopt;
    step.x = int(*x);
    step.y = int(*y);
    return step;
}

std::optional<Step> ParseMenu(std::string_view rest) {
    const auto command = ParseNumber(rest, 0, kHighestCommand);
    if (!command) return std::nullopt;
    return MessageStep{WM_COMMAND, WPARAM(*command), 0, false};
}

// "<message> [<wParam> [<lParam>]]"; absent parameters are 0.
std::optional<MessageStep> ParseMessage(std::string_view rest) {
    const std::vector<std::string_view> words = Words(rest);
    if (words.empty() || words.size() > 3) return std::nullopt;
    long long values[3] = {0, 0, 0};
    for (size_t i = 0; i < words.size(); ++i) {
        const auto value = ParseNumber(words[i], i == 0 ? 0 : kLowestMessageValue, kHighestMessageValue);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return MessageStep{UINT(values[0]), WPARAM(values[1]), LPARAM(values[2]), false};
}

std::optional<Step> ParsePost(std::string_view rest) {
    const auto step = ParseMessage(rest);
    if (!step) return std::nullopt;
    return *step;
}

std::optional<Step> ParseSend(std::string_view rest) {
    auto step = ParseMessage(rest);
    if (!step) return std::nullopt;
    step->send = true;
    return *step;
}

std::optional<Step> ParseClose(std::string_view rest) {
    if (!rest.empty()) return std::nullopt;
    return MessageStep{WM_CLOSE, 0, 0, false};
}

std::optional<Step> ParseWait(std::string_view rest) {
    if (rest.empty()) return std::nullopt;
    return WaitStep{std::string(rest)};
}

std::optional<Step> ParseSleep(std::string_view rest) {
    const auto milliseconds = ParseNumber(rest, 1, kLongestSleepMs);
    if (!milliseconds) return std::nullopt;
    return SleepStep{DWORD(*milliseconds)};
}

// Picture names become file names beside the test case.
bool IsPictureName(std::string_view name) {
    if (name.empty()) return false;
    for (const char character : name)
        if (!std::isalnum(static_cast<unsigned char>(character)) && character != '_' && character != '-') return false;
    return true;
}

// "<name> [channel <n>] [pixels <n>]"
std::optional<Step> ParsePicture(std::string_view rest) {
    const std::vector<std::string_view> words = Words(rest);
    if (words.empty() || words.size() % 2 == 0 || !IsPictureName(words[0])) return std::nullopt;
    PictureStep step{std::string(words[0])};
    for (size_t i = 1; i < words.size(); i += 2) {
        const auto value = ParseNumber(words[i + 1], 0, 0x7FFFFFFF);
        if (!value) return std::nullopt;
        if (words[i] == "channel" && *value <= 255) {
            step.channelTolerance = int(*value);
        } else if (words[i] == "pixels") {
            step.pixelTolerance = long(*value);
        } else {
            return std::nullopt;
        }
    }
    return step;
}

// The n-th item that is not a separator, or 0 to dismiss the menu.
std::optional<Step> ParsePopup(std::string_view rest) {
    if (rest == "dismiss") return PopupStep{0};
    const auto item = ParseNumber(rest, 1, 99);
    if (!item) return std::nullopt;
    return PopupStep{int(*item)};
}

struct LineKind {
    std::string_view word;
    std::optional<Step> (*parseStep)(std::string_view rest);  // nullptr: an answer rule
    const char* syntax;
};

constexpr LineKind kLineKinds[] = {
    {"box", nullptr, "box [<caption part>] -> <button>"},
    {"open", nullptr, "open [<title part>] -> cancel | file <name>"},
    {"save", nullptr, "save [<title part>] -> cancel | file <name>"},
    {"type", ParseType, "type <characters>"},
    {"key", ParseKey, "key [Shift+][Ctrl+][Alt+]<key name>"},
    {"click", ParseClick, "click [left|right] <x> <y>"},
    {"menu", ParseMenu, "menu <command id 0..65535>"},
    {"post", ParsePost, "post <message> [<wParam> [<lParam>]]"},
    {"send", ParseSend, "send <message> [<wParam> [<lParam>]]"},
    {"close", ParseClose, "close"},
    {"wait", ParseWait, "wait <debug text part>"},
    {"sleep", ParseSleep, "sleep <milliseconds 1..600000>"},
    {"picture", ParsePicture, "picture <name> [channel <0..255>] [pixels <count>]"},
    {"input", nullptr, "input [<caption part>] -> ok | cancel | text [<text>]"},
    {"edit", nullptr, "edit [<caption part>] -> ok | cancel | text [<text>]"},
    {"list", nullptr, "list [<caption part>] -> ok | cancel | pick <text> | index <n> | double <n>"},
    {"color", nullptr, "color [<title part>] -> cancel | rgb <red> <green> <blue>"},
    {"folder", nullptr, "folder [<title part>] -> ok | cancel"},
    {"popup", ParsePopup, "popup <item number 1..99> | popup dismiss"},
};

}  // namespace

bool Script::AddLine(std::string_view line, std::string& error) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') return true;
    const auto [word, rest] = FirstWordAndRest(line);
    for (const auto& kind : kLineKinds) {
        if (kind.word != word) continue;
        if (!kind.parseStep) return answers_.AddRule(word, rest, error);
        auto step = kind.parseStep(rest);
        if (!step) {
            error = "expected \"" + std::string(kind.syntax) + "\": " + std::string(line);
            return false;
        }
        steps_.push_back(std::move(*step));
        return true;
    }
    error = "unknown kind of script line: " + std::string(line);
    return false;
}

bool NeedsMainWindow(const Step& step) {
    return !std::holds_alternative<WaitStep>(step) && !std::holds_alternative<SleepStep>(step);
}

}  // namespace tandel::testdriver
