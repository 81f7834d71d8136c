// TNumTable: the imported-function table, names (upper case) with their code addresses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

struct THashNum {
    std::string name;
    uint32_t value = 0;
};

// A growable array that is sorted on demand and searched by halving. It starts with one
// entry of empty name and value 0, so its count is never below 1; entries are never removed,
// and a name appended twice is held twice.
class TNumTable {
public:
    TNumTable() : entries_(1) {}

    void Append(std::string name, uint32_t value) { entries_.push_back({std::move(name), value}); }
    // Quicksort with the middle entry as pivot, names compared as byte strings.
    void Sort();
    // The value of `name` in a sorted table, 0 when it is absent.
    uint32_t Find(std::string_view name) const;
    size_t Count() const { return entries_.size(); }
    const THashNum& operator[](size_t index) const { return entries_[index]; }

private:
    void SortRange(ptrdiff_t low, ptrdiff_t high);
    std::vector<THashNum> entries_;
};

}  // namespace tandel
