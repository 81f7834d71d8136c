// TNumTable: the imported-function table, names (upper case) with their code addresses.
#include "ext/num_table.h"

#include <utility>

namespace tandel {

void TNumTable::Sort() {
    if (entries_.size() > 1) SortRange(0, ptrdiff_t(entries_.size()) - 1);
}

// std::string_view compares bytes as unsigned characters, a shorter name first on a common
// prefix: the order the binary search expects.
void TNumTable::SortRange(ptrdiff_t low, ptrdiff_t high) {
    while (low < high) {
        const std::string pivot = entries_[size_t(low + (high - low) / 2)].name;
        ptrdiff_t i = low, j = high;
        while (i <= j) {
            while (std::string_view(entries_[size_t(i)].name) < pivot) ++i;
            while (std::string_view(entries_[size_t(j)].name) > pivot) --j;
            if (i <= j) std::swap(entries_[size_t(i++)], entries_[size_t(j--)]);
        }
        // Recursing into the smaller part keeps the depth logarithmic on sorted input too.
        if (j - low < high - i) {
            SortRange(low, j);
            low = i;
        } else {
            SortRange(i, high);
            high = j;
        }
    }
}

uint32_t TNumTable::Find(std::string_view name) const {
    size_t low = 0, high = entries_.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const std::string_view candidate = entries_[middle].name;
        if (candidate == name) return entries_[middle].value;
        if (candidate < name) low = middle + 1;
        else high = middle;
    }
    return 0;
}

}  // namespace tandel
