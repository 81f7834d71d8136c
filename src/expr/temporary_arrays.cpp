// Temporary string arrays: the parts a split hands over as a whole-array reference.
#include "expr/temporary_arrays.h"

#include "expr/array_tables.h"

namespace tandel {

int32_t MakeTemporaryArray(std::vector<std::string> elements) {
    TVarArr array;
    array.name = kTemporaryArrayName;
    array.kind = '$';
    array.dynamic = true;
    array.position = int32_t(gArrays.strings.lists.size());
    gArrays.strings.lists.push_back(std::move(elements));
    gArrays.arrays.Append(std::move(array));
    return gArrays.arrays.Count();
}

void ReleaseIfTemporary(int32_t index) {
    if (index < 1 || index > gArrays.arrays.Count()) return;
    const TVarArr& array = gArrays.arrays[index];
    if (array.name != kTemporaryArrayName) return;
    std::vector<std::vector<std::string>>& lists = gArrays.strings.lists;
    const size_t list = size_t(array.position);
    // Only the newest entry can leave the table, and only then may its list number be reused.
    if (index == gArrays.arrays.Count()) {
        gArrays.arrays.TruncateTo(index - 1);
        if (list + 1 == lists.size()) return lists.pop_back();
    }
    std::vector<std::string>().swap(lists[list]);
}

}  // namespace tandel
