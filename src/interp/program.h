// The loaded program: the line table and what the loader found in it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

struct Program {
    std::vector<std::string> lines{std::string()};  // slot 0 is never used
    bool scrambled = false;
    int32_t errorProcLine = 0;
    int32_t subclassProcLine = 0;
    uint32_t filePositionAfterLoad = 0;

    int32_t LineCount() const { return int32_t(lines.size()) - 1; }

    // A readable copy of line `index` (descrambled when the file was protected).
    void CopyLine(int32_t index, std::string& out) const;

    // Line `index` as the interpreter reads it, without a copy: the table never changes
    // while the program runs. A protected line is descrambled into `scratch`, which the
    // view then refers to, so no decoded text outlives its reader.
    std::string_view ReadLine(int32_t index, std::string& scratch) const;

    // True when `text` lies inside one line of the table, as ReadLine's views of a plain
    // program do: its bytes then stay where they are while the program runs, so what was
    // learnt about that place stays true. False for every view of a protected program.
    bool Holds(std::string_view text) const;
    // Holds for the one line `index`: a quick test where that line is the likely place.
    bool HoldsInLine(int32_t index, std::string_view text) const;

private:
    struct LineSpan {
        const char* begin;
        const char* end;
    };
    // The lines' spans by address, made when first asked and again after the table changed.
    mutable std::vector<LineSpan> spans_;
    mutable const std::string* spansOf_ = nullptr;
    mutable size_t spansCount_ = 0;
};

extern Program gProgram;

}  // namespace tandel
