// The runtime's item list: the global string list that the list and edit dialogs show and
// return, and that file, window, font, SQL and mail listings fill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tandel {

class ItemList {
public:
    static constexpr size_t kCapacity = 262144;  // indexes 0..0x3FFFF

    // Each operation reports whether it took place: a full list refuses an append, an index
    // outside 0..last refuses the others.
    bool Append(std::string text);
    bool Replace(int32_t index, std::string text);
    bool Delete(int32_t index);
    const std::string* At(int32_t index) const;
    void Clear() { entries_.clear(); }

    int32_t LastIndex() const { return int32_t(entries_.size()) - 1; }  // -1 when empty
    size_t Count() const { return entries_.size(); }
    bool Full() const { return entries_.size() >= kCapacity; }
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    bool Holds(int32_t index) const { return index >= 0 && size_t(index) < entries_.size(); }
    std::vector<std::string> entries_;
};

extern ItemList gItemList;

// Appends to gItemList, raising "Zu viele Elemente! " when it is full. Returns whether the
// entry was added, so that a listing stops at the first refusal.
bool AppendItemOrRaise(std::string text);

}  // namespace tandel
