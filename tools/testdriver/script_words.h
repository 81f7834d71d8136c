// Splitting script lines into words and reading numbers: the little text handling every kind of
// script line shares.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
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

// Decimal, or hexadecimal after "0x"; a leading minus for negative values.
inline std::optional<long long> ParseNumber(std::string_view text, long long lowest, long long highest) {
    const std::string digits(text);
    if (digits.empty()) return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 0);
    if (*end != '\0' || value < lowest || value > highest) return std::nullopt;
    return value;
}

}  // namespace tandel::testdriver
