// Call frames' view of the variable tables and array stores: counts to keep and the declaration scope.
#include "expr/storage_marks.h"

#include "expr/array_tables.h"

namespace tandel {
namespace {

// An empty pool gives -1, the same value ArrayMarks uses by default.
int32_t LastIndex(const auto& pool) { return int32_t(pool.size()) - 1; }

template <class Pool>
void CutBack(Pool& pool, int32_t lastIndex) {
    // This only shrinks a pool, never grows it: a mark of 4 on a pool of 7 leaves 5 elements.
    if (lastIndex + 1 < int32_t(pool.size())) pool.resize(size_t(lastIndex + 1));
}

ArrayMarks MarkArrays() {
    ArrayMarks marks;
    marks.arrays = gArrays.arrays.Count();
    marks.strings = LastIndex(gArrays.strings.pool);
    marks.floats = LastIndex(gArrays.floats.pool);
    marks.ints = LastIndex(gArrays.ints.pool);
    marks.longs = LastIndex(gArrays.longs.pool);
    marks.areas = LastIndex(gArrays.areas);
    marks.outerScope = gArrays.scopeMark;
    // Arrays declared from now on count from the current table size, and the caller's scope start
    // is kept in the marks.
    gArrays.scopeMark = marks.arrays;
    return marks;
}

void CutArraysBack(const ArrayMarks& marks) {
    gArrays.arrays.TruncateTo(marks.arrays);
    CutBack(gArrays.strings.pool, marks.strings);
    CutBack(gArrays.floats.pool, marks.floats);
    CutBack(gArrays.ints.pool, marks.ints);
    CutBack(gArrays.longs.pool, marks.longs);
    CutBack(gArrays.areas, marks.areas);
    // The caller's declaration scope comes back together with its sizes.
    gArrays.scopeMark = marks.outerScope;
}

}  // namespace

StorageMarks OpenStorageScope() {
    // A braced list is evaluated left to right, so the counts and the caller's scope marks are
    // read before MarkArrays or the next line changes anything.
    StorageMarks marks{gVariables.Counts(), gVariables.scopeMarks, MarkArrays()};
    gVariables.scopeMarks = marks.variables;
    return marks;
}

void CloseStorageScope(const StorageMarks& marks) {
    gVariables.TruncateTo(marks.variables);
    gVariables.scopeMarks = marks.outerScope;
    CutArraysBack(marks.arrays);
}

}  // namespace tandel
