// The loaded program: the line table and what the loader found in it.
#pragma once

#include <cstdint>
#include <string>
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
};

extern Program gProgram;

}  // namespace tandel
