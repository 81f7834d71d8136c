// The per-test answer script: how to answer each message box and file dialog the runtime shows.
#include "answer_script.h"

#include "dialog_buttons.h"

namespace tandel::testdriver {
namespace {

constexpr std::string_view kArrow = "->";
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Splits "word rest" at the first blank.
std::pair<std::string_view, std::string_view> FirstWordAndRest(std::string_view text) {
    const size_t blank = text.find_first_of(kBlanks);
    if (blank == std::string_view::npos) return {text, {}};
    return {text.substr(0, blank), Trimmed(text.substr(blank))};
}

std::optional<Answer> ParseBoxAnswer(std::string_view text) {
    const auto button = ButtonIdByName(text);
    if (!button) return std::nullopt;
    return Answer{*button, std::nullopt};
}

std::optional<Answer> ParseFileDialogAnswer(std::string_view text) {
    const auto [verb, fileName] = FirstWordAndRest(text);
    if (verb == "cancel" && fileName.empty()) return Answer{IDCANCEL, std::nullopt};
    if (verb == "file" && !fileName.empty()) return Answer{IDOK, std::string(fileName)};
    return std::nullopt;
}

struct WindowKindSyntax {
    std::string_view windowKind;
    std::optional<Answer> (*parseAnswer)(std::string_view);
    const char* expectedAnswer;
};

constexpr WindowKindSyntax kWindowKinds[] = {
    {"box", ParseBoxAnswer, "a button name (OK, Cancel, Yes, No, Abort, Retry, Ignore, ...)"},
    {"open", ParseFileDialogAnswer, "\"cancel\" or \"file <name>\""},
    {"save", ParseFileDialogAnswer, "\"cancel\" or \"file <name>\""},
};

}  // namespace

bool AnswerScript::AddLine(std::string_view line, std::string& error) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') return true;
    const size_t arrow = line.find(kArrow);
    if (arrow == std::string_view::npos) {
        error = "no \"->\" in the answer line: " + std::string(line);
        return false;
    }
    const auto [windowKind, titlePart] = FirstWordAndRest(Trimmed(line.substr(0, arrow)));
    const std::string_view answerText = Trimmed(line.substr(arrow + kArrow.size()));
    for (const auto& syntax : kWindowKinds) {
        if (syntax.windowKind != windowKind) continue;
        const auto answer = syntax.parseAnswer(answerText);
        if (!answer) {
            error = std::string(windowKind) + " expects " + syntax.expectedAnswer + ": " + std::string(line);
            return false;
        }
        rules_.push_back({std::string(windowKind), std::string(titlePart), *answer});
        return true;
    }
    error = "unknown kind of window: " + std::string(line);
    return false;
}

std::optional<Answer> AnswerScript::Take(std::string_view windowKind, std::string_view title) {
    for (auto& rule : rules_) {
        if (rule.used || rule.windowKind != windowKind || title.find(rule.titlePart) == std::string_view::npos) continue;
        rule.used = true;
        return rule.answer;
    }
    return std::nullopt;
}

}  // namespace tandel::testdriver
