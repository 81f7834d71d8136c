// Which of the runtime's windows a step means: written as terms `class=<name>`, `id=<number>`
// and `title=<text>` (quoted when it holds blanks), all of which a window must meet.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel::testdriver {

struct WindowSelector {
    std::string className;             // empty: any class; compared without regard to case
    std::optional<long long> id;       // the control id (GWL_ID)
    std::optional<std::string> title;  // UTF-8, the whole window text
};

// What the driver learns of a window to compare it with a selector.
struct WindowFacts {
    std::string className;
    long long id = 0;
    std::string title;  // UTF-8
};

bool Matches(const WindowSelector& selector, const WindowFacts& window);

// Splits a step's text into words at blanks, keeping a double-quoted value after '=' (as in
// `title="Zwei Worte"`) in its word, without the quotes. Nothing when a quote is not closed.
std::optional<std::vector<std::string>> SelectorWords(std::string_view text);

// Takes the selector terms from the front of `words` (at least one); the words after them
// stay. Nothing when there is no term or a term's value is malformed.
std::optional<WindowSelector> TakeSelector(std::vector<std::string>& words);

// The value of a word `<name>=<value>`; nothing for another word.
std::optional<std::string> TermValue(std::string_view word, std::string_view name);

}  // namespace tandel::testdriver
