// Splits a source file into numbered lines of Windows-1252 bytes.
#include "source_text.h"

#include "windows1252.h"

namespace tandel::compiler {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::vector<SourceLine> SplitLines(std::string_view file) {
    std::vector<SourceLine> lines;
    while (!file.empty()) {
        const size_t end = file.find('\n');
        std::string_view text = file.substr(0, end);
        // Dropping the '\r' makes CRLF and LF files give the same line text.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines.push_back({int(lines.size()) + 1, std::string(text)});
        // A final newline ends the last line without adding an empty one; an empty file gives no
        // lines.
        file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
    }
    return lines;
}

}  // namespace

std::vector<SourceLine> SplitSourceLines(std::string_view file, Diagnostics& diagnostics) {
    if (file.starts_with(kUtf8ByteOrderMark)) file.remove_prefix(kUtf8ByteOrderMark.size());
    std::vector<SourceLine> lines = SplitLines(file);
    // Bytes that are not valid UTF-8 stay as they are, being taken for Windows-1252 already.
    if (!IsValidUtf8(file)) return lines;
    for (SourceLine& line : lines) {
        std::string unmappable;
        if (std::optional<std::string> converted = Utf8ToWindows1252(line.text, unmappable)) {
            line.text = std::move(*converted);
        } else {
            // The line keeps its UTF-8 bytes; the other lines are still converted.
            Report(diagnostics, line.number, "character '" + unmappable + "' has no Windows-1252 byte");
        }
    }
    return lines;
}

}  // namespace tandel::compiler
