// Call frames' view of the variable tables: counts to keep and the declaration scope.
#include "interp/storage_marks.h"

#include "expr/variable_tables.h"

namespace tandel {

StorageMarks OpenStorageScope() {
    const VariableCounts counts = gVariables.Counts();
    const VariableCounts& scope = gVariables.scopeMarks;
    StorageMarks marks;
    marks.intVariables = counts.ints;
    marks.longVariables = counts.longs;
    marks.stringVariables = counts.strings;
    marks.floatVariables = counts.floats;
    marks.areaVariables = counts.areas;
    marks.outerScope = {scope.ints, scope.longs, scope.floats, scope.strings, scope.areas};
    gVariables.scopeMarks = counts;
    return marks;
}

void CloseStorageScope(const StorageMarks& marks) {
    VariableCounts counts;
    counts.ints = marks.intVariables;
    counts.longs = marks.longVariables;
    counts.strings = marks.stringVariables;
    counts.floats = marks.floatVariables;
    counts.areas = marks.areaVariables;
    gVariables.TruncateTo(counts);
    const auto& scope = marks.outerScope;
    gVariables.scopeMarks = VariableCounts{scope[0], scope[1], scope[2], scope[3], scope[4]};
}

}  // namespace tandel
