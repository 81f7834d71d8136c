// Splitting script lines into words: the little text handling every kind of script line shares.
#pragma once

#include <string_view>
#include <utility>

namespace tandel::testdriver {

inline constexpr std::string_view kScriptBlanks = " \t\r";

inline std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kScriptBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kScriptBlanks) - first + 1);
}

// Splits "word rest" at the first blank; the rest comes trimmed.
inline std::pair<std::string_view, std::string_view> FirstWordAndRest(std::string_view text) {
    const size_t blank = text.find_first_of(kScriptBlanks);
    if (blank == std::string_view::npos) return {text, {}};
    return {text.substr(0, blank), Trimmed(text.substr(blank))};
}

}  // namespace tandel::testdriver
