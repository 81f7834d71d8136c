// Which of the runtime's windows a step means.
#include "window_selector.h"

#include <cctype>

#include "script_words.h"
#include "transcript.h"

namespace tandel::testdriver {
namespace {

// The range runs from the most negative signed 32-bit value to the largest unsigned one, so an id
// may be written in either reading.
constexpr long long kLowestId = -0x80000000LL;
constexpr long long kHighestId = 0xFFFFFFFFLL;

// Compares byte by byte; the cast to unsigned char keeps std::tolower away from negative char
// values.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

constexpr std::string_view kSelectorTerms[] = {"class", "id", "title"};

// A word counts as a term even with an empty value, so "class=" is taken here and then rejected by
// AddTerm.
bool IsSelectorTerm(std::string_view word) {
    for (const std::string_view name : kSelectorTerms)
        if (TermValue(word, name)) return true;
    return false;
}

// One term into the selector; false for a bad value.
bool AddTerm(std::string_view word, WindowSelector& selector) {
    if (const auto className = TermValue(word, "class")) {
        selector.className = *className;
        return !className->empty();
    }
    if (const auto id = TermValue(word, "id")) {
        selector.id = ParseNumber(*id, kLowestId, kHighestId);
        return selector.id.has_value();
    }
    // Reached only for a word that IsSelectorTerm accepted, so the title lookup cannot be empty; a
    // failed unescape leaves title unset and fails the term.
    selector.title = UnescapeControlCharacters(*TermValue(word, "title"));
    return selector.title.has_value();
}

}  // namespace

// Every term the selector sets must hold; title must equal the whole text exactly.
bool Matches(const WindowSelector& selector, const WindowFacts& window) {
    if (!selector.className.empty() && !EqualIgnoringCase(selector.className, window.className)) return false;
    if (selector.id && *selector.id != window.id) return false;
    return !selector.title || *selector.title == window.title;
}

std::optional<std::vector<std::string>> SelectorWords(std::string_view text) {
    std::vector<std::string> words;
    text = Trimmed(text);
    while (!text.empty()) {
        std::string word;
        size_t at = 0;
        while (at < text.size() && kScriptBlanks.find(text[at]) == std::string_view::npos) {
            // A quote opens only right after '=', so title="Zwei Worte" becomes the word
            // title=Zwei Worte, while a quote elsewhere stays as a literal character.
            if (text[at] == '"' && at > 0 && text[at - 1] == '=') {
                const size_t close = text.find('"', at + 1);
                if (close == std::string_view::npos) return std::nullopt;
                word.append(text.substr(at + 1, close - at - 1));
                at = close + 1;
                continue;
            }
            word += text[at++];
        }
        words.push_back(std::move(word));
        text = Trimmed(text.substr(at));
    }
    return words;
}

std::optional<WindowSelector> TakeSelector(std::vector<std::string>& words) {
    WindowSelector selector;
    size_t terms = 0;
    // A repeated term overwrites the earlier one, so "id=1 id=2" selects id 2.
    for (; terms < words.size() && IsSelectorTerm(words[terms]); ++terms)
        if (!AddTerm(words[terms], selector)) return std::nullopt;
    if (terms == 0) return std::nullopt;
    // Words are removed only once every term succeeded; on failure the caller's words are
    // unchanged.
    words.erase(words.begin(), words.begin() + std::ptrdiff_t(terms));
    return selector;
}

std::optional<std::string> TermValue(std::string_view word, std::string_view name) {
    // The name must match case-sensitively and be followed by '='; "Class=x" is no term.
    if (word.size() <= name.size() || word.substr(0, name.size()) != name || word[name.size()] != '=')
        return std::nullopt;
    return std::string(word.substr(name.size() + 1));
}

}  // namespace tandel::testdriver
