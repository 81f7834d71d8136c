// Texts made of parts between separators.
#include "expr/separated_text.h"

namespace tandel {
namespace {

// Where one part begins in the text, as an offset into the text itself.
struct PartSpan {
    size_t begin;
    size_t end;  // one past the last character; the separator (if any) starts here
};

std::vector<PartSpan> PartSpans(std::string_view text, std::string_view separator) {
    std::vector<PartSpan> spans;
    size_t begin = 0;
    if (!separator.empty()) {
        // Each search resumes after the separator just found, so occurrences never overlap: "aaa"
        // split on "aa" gives the parts "" and "a".
        for (size_t at; (at = text.find(separator, begin)) != std::string_view::npos; begin = at + separator.size())
            spans.push_back({begin, at});
    }
    // The last part is always added, so there is at least one span; an empty text gives one empty
    // span.
    spans.push_back({begin, text.size()});
    return spans;
}

}  // namespace

std::vector<std::string_view> SplitParts(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (const PartSpan& span : PartSpans(text, separator)) parts.push_back(text.substr(span.begin, span.end - span.begin));
    return parts;
}

int32_t CountOverlappingParts(std::string_view text, std::string_view separator) {
    int32_t count = 1;
    if (separator.empty()) return count;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, at + 1)) ++count;
    return count;
}

std::string_view PartAt(std::string_view text, int32_t n, std::string_view separator) {
    const std::vector<std::string_view> parts = SplitParts(text, separator);
    const int64_t count = int64_t(parts.size());
    // Negative n counts from the end: with 3 parts, n = -1 gives index 2, the last part. n = 0
    // gives index 3, which is out of range and returns empty.
    const int64_t index = n > 0 ? int64_t(n) - 1 : count + n;
    if (index < 0 || index >= count) return {};
    return parts[size_t(index)];
}

std::string DeleteParts(std::string_view text, int32_t n, int32_t count, std::string_view separator) {
    const std::vector<PartSpan> spans = PartSpans(text, separator);
    if (n < 1 || size_t(n) > spans.size()) return std::string(text);
    const size_t first = size_t(n) - 1;
    // When count is 0 or less, next equals first and nothing is removed.
    const size_t next = first + size_t(count > 0 ? count : 0);  // index of the first part kept
    size_t from = 0;
    size_t to = 0;
    if (n == 1) {
        // Erases from the start up to the first kept part, which removes the separator after the
        // deleted parts: "a|b|c" with n = 1, count = 1 cuts [0, 2) and leaves "b|c".
        to = next < spans.size() ? spans[next].begin : text.size();
    } else {
        // Starts at the separator in front of part n: "a|b|c" with n = 2, count = 1 cuts [1, 3)
        // and leaves "a|c"; a count past the last part cuts to the end.
        from = spans[first].begin - separator.size();
        to = next == first ? from : (next <= spans.size() ? spans[next - 1].end : text.size());
    }
    std::string result(text);
    result.erase(from, to - from);
    return result;
}

std::string InsertPart(std::string_view part, std::string_view text, int32_t n, std::string_view separator) {
    std::string result(text);
    const std::string inserted = std::string(separator) + std::string(part);
    // An n of 1 or less puts the part in front, followed by the separator.
    if (n <= 1) return std::string(part) + std::string(separator) + result;
    const std::vector<PartSpan> spans = PartSpans(text, separator);
    // Only n beyond the part count appends: for "a|b", n = 3 gives "a|b|X", while n = 2 inserts
    // after part 1 and gives "a|X|b".
    if (size_t(n) > spans.size()) return result + inserted;
    result.insert(spans[size_t(n) - 2].end, inserted);
    return result;
}

}  // namespace tandel
