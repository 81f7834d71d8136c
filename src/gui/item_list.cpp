// The runtime's item list.
#include "gui/item_list.h"

#include <utility>

#include "interp/errors.h"

namespace tandel {

// This single instance is shared by the dialogs, the listings and the item statements.
ItemList gItemList;

namespace {
// Raised by AppendItemOrRaise once the list holds kCapacity entries.
constexpr int32_t kTooManyItems = 232;
}

bool ItemList::Append(std::string text) {
    if (Full()) return false;
    entries_.push_back(std::move(text));
    return true;
}

bool ItemList::Replace(int32_t index, std::string text) {
    if (!Holds(index)) return false;
    entries_[size_t(index)] = std::move(text);
    return true;
}

bool ItemList::Delete(int32_t index) {
    if (!Holds(index)) return false;
    // Later entries move down one place. Deleting index 1 of ["a","b","c"] leaves ["a","c"] with
    // LastIndex 1.
    entries_.erase(entries_.begin() + index);
    return true;
}

const std::string* ItemList::At(int32_t index) const { return Holds(index) ? &entries_[size_t(index)] : nullptr; }

// The error is raised for each refused append, so callers stop at the first false.
bool AppendItemOrRaise(std::string text) {
    if (gItemList.Append(std::move(text))) return true;
    RaiseError(kTooManyItems);
    return false;
}

}  // namespace tandel
