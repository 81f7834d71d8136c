// A memo text cut into the lines of the item list at the table's memo line width.
#include "db/memo_lines.h"

#include <algorithm>

namespace tandel {

namespace {

// A soft return is kept only as one blank between words: at the start of a line, or after a blank
// or '-', it is dropped.
constexpr char kSoftReturn = char(141);

// Cuts full lines off the front of `line` until at most `width` bytes remain, and the rest stays
// for further characters. The breaking blank or '-' stays on the cut line. Example: width 5 and
// "ab cdefg" give "ab " and leave "cdefg".
void BreakLongLine(std::string& line, size_t width, std::vector<std::string>& lines) {
    while (line.size() > width) {
        const size_t breakAt = line.find_last_of(" -", width - 1);
        const size_t cut = breakAt == std::string::npos ? width : breakAt + 1;
        lines.push_back(line.substr(0, cut));
        line.erase(0, cut);
    }
}

}  // namespace

int32_t UsableMemoWidth(int32_t width) { return std::clamp(width, 1, kLongestMemoLine); }

std::vector<std::string> MemoLinesOf(std::string_view text, int32_t width) {
    const size_t usable = size_t(UsableMemoWidth(width));
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\x1A') break;
        // A carriage return ends the line even when it is empty, so blank lines survive.
        if (c == '\r') {
            lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        if (c == '\n') continue;
        if (c == kSoftReturn) {
            if (line.empty() || line.back() == ' ' || line.back() == '-') continue;
            c = ' ';
        }
        line += c;
        BreakLongLine(line, usable, lines);
    }
    // A last line without a carriage return is kept. An empty one is not, so a text ending in CR
    // LF gives no trailing empty line.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace tandel
