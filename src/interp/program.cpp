// The loaded program: the line table and what the loader found in it.
#include "interp/program.h"

#include <algorithm>

#include "startup/program_file.h"

namespace tandel {

// The one program table, read by every statement loop and search.
Program gProgram;

// Index is not bounds-checked, so it must be 0 to LineCount. Only the copy is descrambled; the
// stored line stays scrambled.
void Program::CopyLine(int32_t index, std::string& out) const {
    out = lines[size_t(index)];
    if (scrambled && !out.empty()) program_file::ScrambleLine(out);
}

// For a plain program the view points into the table itself. For a protected one it points into
// `scratch` and stays valid only until `scratch` is next changed.
std::string_view Program::ReadLine(int32_t index, std::string& scratch) const {
    if (!scrambled) return lines[size_t(index)];
    CopyLine(index, scratch);
    return scratch;
}

bool Program::HoldsInLine(int32_t index, std::string_view text) const {
    if (scrambled || text.empty() || index <= 0 || index >= int32_t(lines.size())) return false;
    const std::string& line = lines[size_t(index)];
    // A pointer range test: true only when every byte of `text` lies within that line's own
    // buffer.
    return text.data() >= line.data() && text.data() + text.size() <= line.data() + line.size();
}

bool Program::Holds(std::string_view text) const {
    if (scrambled || text.empty()) return false;
    // The sorted spans are rebuilt whenever the vector's buffer address or its line count differs
    // from what they were built from.
    if (spansOf_ != lines.data() || spansCount_ != lines.size()) {
        spans_.clear();
        for (const std::string& line : lines) spans_.push_back({line.data(), line.data() + line.size()});
        // Sorting by start address lets upper_bound find the candidate line by binary search.
        std::sort(spans_.begin(), spans_.end(), [](const LineSpan& a, const LineSpan& b) { return a.begin < b.begin; });
        spansOf_ = lines.data();
        spansCount_ = lines.size();
    }
    const char* begin = text.data();
    // The last line that starts at or before the text.
    auto after = std::upper_bound(spans_.begin(), spans_.end(), begin,
                                  [](const char* at, const LineSpan& span) { return at < span.begin; });
    if (after == spans_.begin()) return false;
    const LineSpan& span = *std::prev(after);
    // Example: spans [100,110) and [200,205), text at 203 with size 2. upper_bound passes the 200
    // span, prev selects it, and 203 + 2 <= 205 gives true.
    return begin >= span.begin && begin + text.size() <= span.end;
}

}  // namespace tandel
