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
};

extern Program gProgram;

}  // namespace tandel
