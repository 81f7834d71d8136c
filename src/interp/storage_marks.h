// How far the variable tables and static-array element stores reach: saved by every call
// frame and restored when it is popped, so that a procedure's locals disappear.
#pragma once

#include <array>
#include <cstdint>

namespace tandel {

struct StorageMarks {
    int32_t intVariables = 0;
    int32_t longVariables = 0;
    int32_t stringVariables = 0;
    int32_t floatVariables = 0;
    int32_t areaVariables = 0;
    int32_t arrayVariables = 0;
    int32_t stringStore = -1;
    int32_t floatStore = -1;
    int32_t intStore = -1;
    int32_t longStore = -1;
    int32_t areaStore = -1;
    // Where the caller's declaration scope began (duplicates are checked only above it).
    std::array<int32_t, 5> outerScope{};
    int32_t outerArrayScope = 0;
};

// Implemented by the variable tables. Opening returns the marks to keep in the frame
// and starts a new declaration scope; closing truncates the tables back to the marks.
StorageMarks OpenStorageScope();
void CloseStorageScope(const StorageMarks& marks);

}  // namespace tandel
