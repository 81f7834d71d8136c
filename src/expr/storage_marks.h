// How far the variable tables and the static-array element stores reach: kept by every call
// frame and restored when it is popped, so that a procedure's locals disappear.
#pragma once

#include <cstdint>

#include "expr/variable_tables.h"

namespace tandel {

// The array table's count, the last used index of each static element pool, and where the
// caller's array declaration scope began. Dynamic element lists are not marked: a list keeps
// its number for the whole run.
struct ArrayMarks {
    int32_t arrays = 0;
    int32_t strings = -1;
    int32_t floats = -1;
    int32_t ints = -1;
    int32_t longs = -1;
    int32_t areas = -1;
    int32_t outerScope = 0;
};

struct StorageMarks {
    VariableCounts variables;
    VariableCounts outerScope;  // where the caller's declaration scope began
    ArrayMarks arrays;
};

// Opening returns the marks to keep in the frame and starts a new declaration scope;
// closing truncates the tables back to the marks.
StorageMarks OpenStorageScope();
void CloseStorageScope(const StorageMarks& marks);

}  // namespace tandel
