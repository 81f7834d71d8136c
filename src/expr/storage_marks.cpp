// Call frames' view of the variable tables and array stores: counts to keep and the declaration scope.
#include "interp/storage_marks.h"

#include "expr/array_tables.h"
#include "expr/variable_tables.h"

namespace tandel {
namespace {

int32_t LastIndex(const auto& pool) { return int32_t(pool.size()) - 1; }

template <class Pool>
void CutBack(Pool& pool, int32_t lastIndex) {
    if (lastIndex + 1 < int32_t(pool.size())) pool.resize(size_t(lastIndex + 1));
}

// Dynamic element lists are not marked: a list keeps its number for the whole run.
void MarkArrays(StorageMarks& marks) {
    marks.arrayVariables = gArrays.arrays.Count();
    marks.stringStore = LastIndex(gArrays.strings.pool);
    marks.floatStore = LastIndex(gArrays.floats.pool);
    marks.intStore = LastIndex(gArrays.ints.pool);
    marks.longStore = LastIndex(gArrays.longs.pool);
    marks.areaStore = LastIndex(gArrays.areas);
    marks.outerArrayScope = gArrays.scopeMark;
    gArrays.scopeMark = marks.arrayVariables;
}

void CutArraysBack(const StorageMarks& marks) {
    gArrays.arrays.TruncateTo(marks.arrayVariables);
    CutBack(gArrays.strings.pool, marks.stringStore);
    CutBack(gArrays.floats.pool, marks.floatStore);
    CutBack(gArrays.ints.pool, marks.intStore);
    CutBack(gArrays.longs.pool, marks.longStore);
    CutBack(gArrays.areas, marks.areaStore);
    gArrays.scopeMark = marks.outerArrayScope;
}

}  // namespace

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
    MarkArrays(marks);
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
    CutArraysBack(marks);
}

}  // namespace tandel
