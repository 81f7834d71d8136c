// The per-test script: its table of line kinds and the parsing of each step.
#include "script.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "key_names.h"
#include "window_selector.h"
#include "script_words.h"
#include "transcript.h"

namespace tandel::testdriver {
namespace {

// Turns each script line into either an answer rule, handed to the answer script, or a Step
// appended in script order. AddLine trims the line, takes its first word and looks it up in
// kLineKinds; the entry gives the parser for the rest of the line and the syntax that is quoted
// when parsing fails. The step parsers return nullopt on any malformed input and leave the error
// text to AddLine. The parsers that take a selector share SelectorWords and TakeSelector, which
// leave the words after the selector for the step's own terms. TargetOf and NeedsMainWindow later
// read the parsed steps to tell which window each one acts on.
constexpr long long kLowestMessageValue = -0x80000000LL;
constexpr long long kHighestMessageValue = 0xFFFFFFFFLL;
constexpr long long kLongestSleepMs = 600000;
constexpr long long kHighestCommand = 0xFFFF;
// The message the runtime gives the shell for its tray icons' mouse events.
constexpr UINT kTrayCallbackMessage = 0xFFFF;

// Peels words off with FirstWordAndRest until nothing is left. An empty text gives no words, which
// every caller here rejects.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const auto [word, rest] = FirstWordAndRest(text);
        words.push_back(word);
        text = rest;
    }
    return words;
}

std::optional<Step> ParseType(std::string_view rest) {
    auto text = UnescapeControlCharacters(rest);
    // An escape that cannot be resolved and a text that resolves to nothing both reject the line,
    // so a type step always carries at least one character.
    if (!text || text->empty()) return std::nullopt;
    return TypeStep{std::move(*text)};
}

std::optional<Step> ParseKeyNames(std::string_view rest) {
    KeyStep step;
    while (true) {
        // Searching from index 1 keeps a leading '+' inside the key name. For example, "Ctrl++"
        // splits at index 4 into "Ctrl", leaving "+" as the last key name.
        const size_t plus = rest.find('+', 1);
        const auto key = VirtualKeyByName(rest.substr(0, plus));
        if (!key) return std::nullopt;
        if (plus == std::string_view::npos) {
            step.key = *key;
            return step;
        }
        // Every name before the last one must be a modifier; only the last may be any named key.
        // Modifiers keep the order in which they are written.
        if (!IsModifierKey(*key)) return std::nullopt;
        step.modifiers.push_back(*key);
        rest = rest.substr(plus + 1);
    }
}

// "index=<n>" or "text=<text>"
std::optional<ItemChoice> ParseItemTerm(std::string_view term) {
    // An index term is tried first, and its value must lie in 0..0x7FFFFFFF so that it fits an
    // int. A term that is neither index= nor text= leaves value empty and is rejected.
    if (const auto index = TermValue(term, "index")) {
        const auto number = ParseNumber(*index, 0, 0x7FFFFFFF);
        if (!number) return std::nullopt;
        return ItemChoice{int(*number), {}};
    }
    const auto value = TermValue(term, "text");
    const auto text = value ? UnescapeControlCharacters(*value) : std::nullopt;
    if (!text) return std::nullopt;
    return ItemChoice{std::nullopt, *text};
}

std::optional<Step> ParseClick(std::string_view rest) {
    std::optional<std::vector<std::string>> words = SelectorWords(rest);
    if (!words) return std::nullopt;
    ClickStep step;
    // The button word is optional; without it the click uses the left button.
    if (!words->empty() && (words->front() == "left" || words->front() == "right")) {
        step.rightButton = words->front() == "right";
        words->erase(words->begin());
    }
    // A first word containing '=' starts a selector. Otherwise the remaining words must be bare
    // coordinates on the main window.
    if (!words->empty() && words->front().find('=') != std::string::npos) {
        step.target = TakeSelector(*words);
        if (!step.target) return std::nullopt;
        // After the selector, no words means the target's centre and one word means an item term.
        // Two words fall through to be read as coordinates on the target, and any other count
        // fails the size check below.
        step.atCentre = words->empty();
        if (step.atCentre) return step;
        if (words->size() == 1) {
            step.item = ParseItemTerm((*words)[0]);
            if (!step.item) return std::nullopt;
            return step;
        }
    }
    if (words->size() != 2) return std::nullopt;
    // Each coordinate is limited to the signed 16-bit range -32768..32767.
    const auto x = ParseNumber((*words)[0], -0x8000, 0x7FFF), y = ParseNumber((*words)[1], -0x8000, 0x7FFF);
    if (!x || !y) return std::nullopt;
    step.x = int(*x);
    step.y = int(*y);
    return step;
}

std::optional<Step> ParseMenu(std::string_view rest) {
    // The command id is limited to 0..65535, the range of WM_COMMAND's low wParam word. It is sent
    // with a zero lParam, as WM_COMMAND carries for a menu rather than a control.
    const auto command = ParseNumber(rest, 0, kHighestCommand);
    if (!command) return std::nullopt;
    return MessageStep{WM_COMMAND, WPARAM(*command), 0, false, std::nullopt};
}

// "<message> [<wParam> [<lParam>]]"; absent parameters are 0.
std::optional<MessageStep> ParseMessage(std::string_view rest) {
    const std::vector<std::string_view> words = Words(rest);
    // One to three numbers are accepted; any parameter not given stays 0.
    if (words.empty() || words.size() > 3) return std::nullopt;
    long long values[3] = {0, 0, 0};
    for (size_t i = 0; i < words.size(); ++i) {
        // The message number itself may not be negative. The two parameters accept
        // -0x80000000..0xFFFFFFFF, so both the signed and the unsigned spelling of a 32-bit value
        // parse, for example -1 as well as 4294967295.
        const auto value = ParseNumber(words[i], i == 0 ? 0 : kLowestMessageValue, kHighestMessageValue);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return MessageStep{UINT(values[0]), WPARAM(values[1]), LPARAM(values[2]), false, std::nullopt};
}

std::optional<Step> ParsePost(std::string_view rest) {
    const auto step = ParseMessage(rest);
    if (!step) return std::nullopt;
    return *step;
}

std::optional<Step> ParseSend(std::string_view rest) {
    auto step = ParseMessage(rest);
    if (!step) return std::nullopt;
    // The send flag is the only difference between a send step and a post step.
    step->send = true;
    return *step;
}

// The mouse messages a tray icon reports, by the names a script gives them.
struct TrayMouseMessage {
    std::string_view name;
    UINT message;
};
// Names are matched exactly. The icon id becomes the wParam and the matched mouse message the
// lParam of kTrayCallbackMessage.
constexpr TrayMouseMessage kTrayMouseMessages[] = {
    {"move", WM_MOUSEMOVE},        {"leftdown", WM_LBUTTONDOWN},   {"leftup", WM_LBUTTONUP},
    {"leftdouble", WM_LBUTTONDBLCLK}, {"rightdown", WM_RBUTTONDOWN}, {"rightup", WM_RBUTTONUP},
    {"rightdouble", WM_RBUTTONDBLCLK},
};

// "<icon id> <mouse message>": the message the shell posts for an icon the program added.
std::optional<Step> ParseTray(std::string_view rest) {
    const std::vector<std::string_view> words = Words(rest);
    if (words.size() != 2) return std::nullopt;
    const auto id = ParseNumber(words[0], kLowestMessageValue, kHighestMessageValue);
    const auto named = std::find_if(std::begin(kTrayMouseMessages), std::end(kTrayMouseMessages),
                                    [&](const TrayMouseMessage& entry) { return entry.name == words[1]; });
    // The id and the name are both looked up before either is checked, so a bad id and an unknown
    // name give the same failure.
    if (!id || named == std::end(kTrayMouseMessages)) return std::nullopt;
    return MessageStep{kTrayCallbackMessage, WPARAM(*id), LPARAM(named->message), false, std::nullopt};
}

std::optional<Step> ParseWait(std::string_view rest) {
    // The whole rest, inner spaces included, is the part to look for. No escapes are resolved
    // here, unlike for type.
    if (rest.empty()) return std::nullopt;
    return WaitStep{std::string(rest)};
}

std::optional<Step> ParseKill(std::string_view rest) {
    // kill takes no arguments; anything after the word rejects the line.
    if (!rest.empty()) return std::nullopt;
    return KillStep{};
}

std::optional<Step> ParseSleep(std::string_view rest) {
    // A zero sleep and one longer than ten minutes are both rejected; the allowed range is
    // 1..600000 ms.
    const auto milliseconds = ParseNumber(rest, 1, kLongestSleepMs);
    if (!milliseconds) return std::nullopt;
    return SleepStep{DWORD(*milliseconds)};
}

// Picture names become file names beside the test case.
bool IsPictureName(std::string_view name) {
    if (name.empty()) return false;
    // The cast keeps bytes above 0x7F from reaching isalnum as negative values. Only letters,
    // digits, '_' and '-' pass, so a name can hold neither a dot nor a path separator.
    for (const char character : name)
        if (!std::isalnum(static_cast<unsigned char>(character)) && character != '_' && character != '-') return false;
    return true;
}

// "<name> [<selector>] [channel <n>] [pixels <n>]"
std::optional<Step> ParsePicture(std::string_view rest) {
    std::optional<std::vector<std::string>> words = SelectorWords(rest);
    if (!words || words->empty() || !IsPictureName((*words)[0])) return std::nullopt;
    PictureStep step;
    step.name = (*words)[0];
    words->erase(words->begin());
    // The selector is optional here and is recognised by the '=' in its first word.
    if (!words->empty() && words->front().find('=') != std::string::npos) {
        step.target = TakeSelector(*words);
        if (!step.target) return std::nullopt;
    }
    // What remains must be setting/value pairs. For example, "channel 8 pixels 20" sets both
    // tolerances, while "channel 300" fails because a channel tolerance must be 0..255. A setting
    // that is given twice keeps its last value.
    if (words->size() % 2 != 0) return std::nullopt;
    for (size_t i = 0; i < words->size(); i += 2) {
        const std::string& setting = (*words)[i];
        const auto value = ParseNumber((*words)[i + 1], 0, 0x7FFFFFFF);
        if (!value) return std::nullopt;
        if (setting == "channel" && *value <= 255) {
            step.channelTolerance = int(*value);
        } else if (setting == "pixels") {
            step.pixelTolerance = long(*value);
        } else {
            return std::nullopt;
        }
    }
    return step;
}

// The n-th item that is not a separator, or 0 to dismiss the menu.
std::optional<Step> ParsePopup(std::string_view rest) {
    // "dismiss" maps to item 0, which PopupStep reserves for closing the menu; numbered items run
    // from 1 to 99.
    if (rest == "dismiss") return PopupStep{0};
    const auto item = ParseNumber(rest, 1, 99);
    if (!item) return std::nullopt;
    return PopupStep{int(*item)};
}

// "<selector>" and then the words after it.
struct TargetAndWords {
    WindowSelector target;
    std::vector<std::string> words;
};

// A selector must come first. The words TakeSelector leaves behind are returned, and each caller
// checks that their count is the one it expects.
std::optional<TargetAndWords> ParseTarget(std::string_view rest) {
    std::optional<std::vector<std::string>> words = SelectorWords(rest);
    if (!words) return std::nullopt;
    std::optional<WindowSelector> target = TakeSelector(*words);
    if (!target) return std::nullopt;
    return TargetAndWords{std::move(*target), std::move(*words)};
}

// "<keys> [<selector>]"
std::optional<Step> ParseKey(std::string_view rest) {
    // The key combination is the first word. Any rest must be a selector with nothing after it;
    // with no rest, the key goes to the main window.
    const auto [keys, selector] = FirstWordAndRest(rest);
    auto step = ParseKeyNames(keys);
    if (!step || selector.empty()) return step;
    auto parsed = ParseTarget(selector);
    if (!parsed || !parsed->words.empty()) return std::nullopt;
    std::get<KeyStep>(*step).target = std::move(parsed->target);
    return step;
}

// "[<selector>]"
std::optional<Step> ParseClose(std::string_view rest) {
    // Without a selector this is a WM_CLOSE step for the main window. With one, the selector names
    // the window to close.
    MessageStep step{WM_CLOSE, 0, 0, false, std::nullopt};
    if (rest.empty()) return step;
    auto parsed = ParseTarget(rest);
    if (!parsed || !parsed->words.empty()) return std::nullopt;
    step.target = std::move(parsed->target);
    return step;
}

// The script words for the scroll codes; of these, only thumb carries a position.
constexpr std::pair<std::string_view, WORD> kScrollCodes[] = {
    {"lineup", SB_LINEUP}, {"linedown", SB_LINEDOWN}, {"pageup", SB_PAGEUP}, {"pagedown", SB_PAGEDOWN},
    {"top", SB_TOP},       {"bottom", SB_BOTTOM},     {"thumb", SB_THUMBPOSITION},
};

// "<selector> <code> [<position>]": the position only with thumb
std::optional<Step> ParseScroll(std::string_view rest) {
    auto parsed = ParseTarget(rest);
    if (!parsed || parsed->words.empty() || parsed->words.size() > 2) return std::nullopt;
    ScrollStep step{std::move(parsed->target)};
    const auto code = std::find_if(std::begin(kScrollCodes), std::end(kScrollCodes),
                                   [&](const auto& entry) { return entry.first == parsed->words[0]; });
    if (code == std::end(kScrollCodes)) return std::nullopt;
    step.code = code->second;
    const bool thumb = step.code == SB_THUMBPOSITION;
    // A position must be present exactly when the code is thumb, so "thumb" alone and "lineup 5"
    // both fail. The position is limited to 0..65535, the 16-bit high word of the scroll message's
    // wParam.
    if (thumb != (parsed->words.size() == 2)) return std::nullopt;
    if (thumb) {
        const auto position = ParseNumber(parsed->words[1], 0, 0xFFFF);
        if (!position) return std::nullopt;
        step.position = int(*position);
    }
    return step;
}

std::optional<Step> ParseControl(std::string_view rest) {
    auto parsed = ParseTarget(rest);
    if (!parsed || !parsed->words.empty()) return std::nullopt;
    return ControlStep{std::move(parsed->target)};
}

std::optional<Step> ParseToggle(std::string_view rest) {
    auto parsed = ParseTarget(rest);
    if (!parsed || !parsed->words.empty()) return std::nullopt;
    return ToggleStep{std::move(parsed->target)};
}

// "<selector> text=<text>"
std::optional<Step> ParseSetText(std::string_view rest) {
    auto parsed = ParseTarget(rest);
    // Exactly one term may follow the selector, and it must be text=. Unlike ParseType, the
    // resolved text is not checked for being empty.
    if (!parsed || parsed->words.size() != 1) return std::nullopt;
    const auto value = TermValue(parsed->words[0], "text");
    const auto text = value ? UnescapeControlCharacters(*value) : std::nullopt;
    if (!text) return std::nullopt;
    return SetTextStep{std::move(parsed->target), *text};
}

// "<selector> index=<n>" or "<selector> text=<text>"
std::optional<SelectStep> ParseItemChoice(std::string_view rest) {
    auto parsed = ParseTarget(rest);
    if (!parsed || parsed->words.size() != 1) return std::nullopt;
    const std::optional<ItemChoice> item = ParseItemTerm(parsed->words[0]);
    if (!item) return std::nullopt;
    SelectStep step;
    // The parsed choice is copied into the ItemChoice base of the step, and then the target is
    // moved in. doubleClick stays false until ParseDoubleClick sets it.
    static_cast<ItemChoice&>(step) = *item;
    step.target = std::move(parsed->target);
    return step;
}

std::optional<Step> ParseSelect(std::string_view rest) {
    auto step = ParseItemChoice(rest);
    if (!step) return std::nullopt;
    return *step;
}

std::optional<Step> ParseDoubleClick(std::string_view rest) {
    auto step = ParseItemChoice(rest);
    if (!step) return std::nullopt;
    step->doubleClick = true;
    return *step;
}

// Holds one row per first word. A null parser sends the line to the answer rules, and syntax is
// the text AddLine quotes when the parser rejects the rest.
struct LineKind {
    std::string_view word;
    std::optional<Step> (*parseStep)(std::string_view rest);  // nullptr: an answer rule
    const char* syntax;
};

// AddLine scans this table in order for an exact match of the first word, and the first equal
// entry wins. Every word in the table differs from the others.
constexpr LineKind kLineKinds[] = {
    {"box", nullptr, "box [<caption part>] -> <button>"},
    {"open", nullptr, "open [<title part>] -> cancel | file <name>"},
    {"save", nullptr, "save [<title part>] -> cancel | file <name>"},
    {"type", ParseType, "type <characters>"},
    {"key", ParseKey, "key [Shift+][Ctrl+][Alt+]<key name> [<selector>]"},
    {"click", ParseClick,
     "click [left|right] <x> <y> | click [left|right] <selector> [<x> <y> | index=<n> | text=<text>]"},
    {"menu", ParseMenu, "menu <command id 0..65535>"},
    {"post", ParsePost, "post <message> [<wParam> [<lParam>]]"},
    {"send", ParseSend, "send <message> [<wParam> [<lParam>]]"},
    {"tray", ParseTray, "tray <icon id> move | leftdown | leftup | leftdouble | rightdown | rightup | rightdouble"},
    {"close", ParseClose, "close [<selector>]"},
    {"wait", ParseWait, "wait <debug text part>"},
    {"sleep", ParseSleep, "sleep <milliseconds 1..600000>"},
    {"kill", ParseKill, "kill"},
    {"input", nullptr, "input [<caption part>] -> ok | cancel | text [<text>]"},
    {"edit", nullptr, "edit [<caption part>] -> ok | cancel | text [<text>]"},
    {"list", nullptr, "list [<caption part>] -> ok | cancel | pick <text> | index <n> | double <n>"},
    {"color", nullptr, "color [<title part>] -> cancel | rgb <red> <green> <blue>"},
    {"folder", nullptr, "folder [<title part>] -> ok | cancel"},
    {"print", nullptr, "print [<title part>] -> ok | cancel"},
    {"popup", ParsePopup, "popup <item number 1..99> | popup dismiss"},
    {"picture", ParsePicture, "picture <name> [<selector>] [channel <0..255>] [pixels <count>]"},
    {"control", ParseControl, "control <selector>"},
    {"settext", ParseSetText, "settext <selector> text=<text>"},
    {"toggle", ParseToggle, "toggle <selector>"},
    {"scroll", ParseScroll, "scroll <selector> lineup | linedown | pageup | pagedown | top | bottom | thumb <position>"},
    {"select", ParseSelect, "select <selector> index=<n> | text=<text>"},
    {"doubleclick", ParseDoubleClick, "doubleclick <selector> index=<n> | text=<text>"},
};

// The window a step acts on when it names one.
struct StepTarget {
    // Each overload returns the step's own selector, or nullptr when it has none. The exact
    // overloads win over the generic one, which covers type, wait, sleep, popup and kill steps,
    // since these never carry a selector.
    const WindowSelector* operator()(const ClickStep& click) const { return click.target ? &*click.target : nullptr; }
    const WindowSelector* operator()(const PictureStep& picture) const {
        return picture.target ? &*picture.target : nullptr;
    }
    const WindowSelector* operator()(const ControlStep& control) const { return &control.target; }
    const WindowSelector* operator()(const KeyStep& key) const { return key.target ? &*key.target : nullptr; }
    const WindowSelector* operator()(const MessageStep& message) const {
        return message.target ? &*message.target : nullptr;
    }
    const WindowSelector* operator()(const ScrollStep& scroll) const { return &scroll.target; }
    const WindowSelector* operator()(const SetTextStep& setText) const { return &setText.target; }
    const WindowSelector* operator()(const ToggleStep& toggle) const { return &toggle.target; }
    const WindowSelector* operator()(const SelectStep& select) const { return &select.target; }
    const WindowSelector* operator()(const auto&) const { return nullptr; }
};

}  // namespace

bool Script::AddLine(std::string_view line, std::string& error) {
    line = Trimmed(line);
    // Blanks at both ends are trimmed first, so an indented '#' line is a comment too.
    if (line.empty() || line.front() == '#') return true;
    const auto [word, rest] = FirstWordAndRest(line);
    for (const auto& kind : kLineKinds) {
        if (kind.word != word) continue;
        // An answer-rule line is parsed by the answer script, which is given the error string to
        // fill.
        if (!kind.parseStep) return answers_.AddRule(word, rest, error);
        auto step = kind.parseStep(rest);
        if (!step) {
            // For example, "sleep 0" yields: expected "sleep <milliseconds 1..600000>": sleep 0.
            error = "expected \"" + std::string(kind.syntax) + "\": " + std::string(line);
            return false;
        }
        steps_.push_back(std::move(*step));
        return true;
    }
    // Reached only when the first word matches no entry in kLineKinds.
    error = "unknown kind of script line: " + std::string(line);
    return false;
}

// The returned pointer points into the step itself, so it stays valid only as long as the step
// does.
const WindowSelector* TargetOf(const Step& step) { return std::visit(StepTarget{}, step); }

// A step with no target needs the main window unless it is a wait, sleep or kill step, none of
// which acts on a window. So type and popup steps, and click, key, message and picture steps
// without a selector, all wait for the main window.
bool NeedsMainWindow(const Step& step) {
    return !TargetOf(step) && !std::holds_alternative<WaitStep>(step) && !std::holds_alternative<SleepStep>(step) &&
           !std::holds_alternative<KillStep>(step);
}

}  // namespace tandel::testdriver
