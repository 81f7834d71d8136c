// The script's answer rules: how to answer each message box and file dialog the runtime shows.
#include "answer_script.h"

#include <initializer_list>

#include "dialog_buttons.h"
#include "script_words.h"

namespace tandel::testdriver {
namespace {

constexpr std::string_view kArrow = "->";

// A message box answer is just a button id, with no file name, verb or argument.
std::optional<Answer> ParseBoxAnswer(std::string_view text) {
    const auto button = ButtonIdByName(text);
    if (!button) return std::nullopt;
    return Answer{*button, std::nullopt, {}, {}};
}

std::optional<Answer> ParseFileDialogAnswer(std::string_view text) {
    const auto [verb, fileName] = FirstWordAndRest(text);
    // "cancel" must stand alone and "file" needs a name, so "file" and "cancel x" are both
    // rejected.
    if (verb == "cancel" && fileName.empty()) return Answer{IDCANCEL, std::nullopt, {}, {}};
    if (verb == "file" && !fileName.empty()) return Answer{IDOK, std::string(fileName), {}, {}};
    return std::nullopt;
}

// "verb [argument]" where the verb is one of `verbs`; those marked with a trailing '=' need an argument.
std::optional<Answer> ParseVerbAnswer(std::string_view text, std::initializer_list<std::string_view> verbs) {
    const auto [verb, argument] = FirstWordAndRest(text);
    for (std::string_view allowed : verbs) {
        // A trailing '=' marks a verb that needs an argument: "pick=" allows "pick <text>" but not
        // "pick" alone.
        const bool needsArgument = allowed.ends_with('=');
        if (needsArgument) allowed.remove_suffix(1);
        // "text" is the one verb without '=' that may take an argument, so "text" and "text hello"
        // pass while "ok now" fails.
        if (verb != allowed || (needsArgument && argument.empty()) || (!needsArgument && !argument.empty() && verb != "text"))
            continue;
        // Every verb but "cancel" presses OK, including "pick", "index" and "rgb".
        const int button = verb == "cancel" ? IDCANCEL : IDOK;
        // The verb is stored without its '=' and the argument as one string: "rgb 1 2 3" keeps "1
        // 2 3".
        return Answer{button, std::nullopt, std::string(verb), std::string(argument)};
    }
    return std::nullopt;
}

std::optional<Answer> ParseInputAnswer(std::string_view text) { return ParseVerbAnswer(text, {"ok", "cancel", "text"}); }
std::optional<Answer> ParseEditAnswer(std::string_view text) { return ParseVerbAnswer(text, {"ok", "cancel", "text"}); }
std::optional<Answer> ParseListAnswer(std::string_view text) {
    return ParseVerbAnswer(text, {"ok", "cancel", "pick=", "index=", "double="});
}
// The colour dialog has no plain "ok"; choosing a colour always goes through "rgb".
std::optional<Answer> ParseColorAnswer(std::string_view text) { return ParseVerbAnswer(text, {"cancel", "rgb="}); }
std::optional<Answer> ParseOkOrCancel(std::string_view text) { return ParseVerbAnswer(text, {"ok", "cancel"}); }

struct WindowKindSyntax {
    std::string_view windowKind;
    std::optional<Answer> (*parseAnswer)(std::string_view);
    const char* expectedAnswer;
};

// The "open" and "save" dialogs share one answer syntax, as do "input" and "edit", and "folder"
// and "print".
constexpr WindowKindSyntax kWindowKinds[] = {
    {"box", ParseBoxAnswer, "a button name (OK, Cancel, Yes, No, Abort, Retry, Ignore, ...)"},
    {"open", ParseFileDialogAnswer, "\"cancel\" or \"file <name>\""},
    {"save", ParseFileDialogAnswer, "\"cancel\" or \"file <name>\""},
    {"input", ParseInputAnswer, "\"ok\", \"cancel\" or \"text [<text>]\""},
    {"edit", ParseEditAnswer, "\"ok\", \"cancel\" or \"text [<text>]\""},
    {"list", ParseListAnswer, "\"ok\", \"cancel\", \"pick <text>\", \"index <n>\" or \"double <n>\""},
    {"color", ParseColorAnswer, "\"cancel\" or \"rgb <red> <green> <blue>\""},
    {"folder", ParseOkOrCancel, "\"ok\" or \"cancel\""},
    {"print", ParseOkOrCancel, "\"ok\" or \"cancel\""},
};

}  // namespace

bool AnswerScript::AddRule(std::string_view windowKind, std::string_view rest, std::string& error) {
    // The first "->" splits the line, so a title part cannot contain "->".
    const size_t arrow = rest.find(kArrow);
    if (arrow == std::string_view::npos) {
        error = "no \"->\" in the answer line: " + std::string(windowKind) + " " + std::string(rest);
        return false;
    }
    // Example: "box Save? -> Yes" has rest "Save? -> Yes", title part "Save?" and answer "Yes".
    const std::string_view titlePart = Trimmed(rest.substr(0, arrow));
    const std::string_view answerText = Trimmed(rest.substr(arrow + kArrow.size()));
    for (const auto& syntax : kWindowKinds) {
        if (syntax.windowKind != windowKind) continue;
        const auto answer = syntax.parseAnswer(answerText);
        if (!answer) {
            error = std::string(windowKind) + " expects " + syntax.expectedAnswer + ": " + std::string(rest);
            return false;
        }
        // Rules are kept in script order, which is the order Take tries them in.
        rules_.push_back({std::string(windowKind), std::string(titlePart), *answer});
        return true;
    }
    // A window kind the table lacks is reported after the table is searched in full.
    error = "unknown kind of window: " + std::string(windowKind);
    return false;
}

std::optional<Answer> AnswerScript::Take(std::string_view windowKind, std::string_view title) {
    for (auto& rule : rules_) {
        // An empty title part is found in any title, so such a rule placed early takes the windows
        // meant for a more specific rule after it.
        if (rule.used || rule.windowKind != windowKind || title.find(rule.titlePart) == std::string_view::npos) continue;
        // Once used, a rule answers nothing again; a second matching window goes to the next rule.
        rule.used = true;
        return rule.answer;
    }
    // No rule is left when every matching one has been used.
    return std::nullopt;
}

}  // namespace tandel::testdriver
