// What a statement learnt about a place of the line table, kept by where the place lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "interp/program.h"

namespace tandel {

// The line table never changes while a program runs, so whatever depends only on a line's
// text is the same each time the line runs. A place is a view into the table (where it
// begins, how long it is); views outside it (copies, the protected programs' decoded lines)
// are never kept. A fixed number of slots: a place that meets another's slot takes it over.
template <class Value, std::size_t kSlotCount>
class PlaceCache {
    static_assert((kSlotCount & (kSlotCount - 1)) == 0, "the slot count is a power of two");

public:
    PlaceCache() : slots_(kSlotCount) {}

    // The value kept for that place; nullptr when none is kept.
    Value* Find(std::string_view place) {
        Slot& slot = slots_[SlotOf(place.data())];
        if (slot.begin && slot.begin == place.data() && slot.length == place.size()) return &slot.value;
        return nullptr;
    }

    // The value held by the slot that `place` would take, whichever place it belongs to.
    const Value& Occupant(std::string_view place) const { return slots_[SlotOf(place.data())].value; }

    // Keeps a value for a place of the line table; nothing for text outside it.
    void Keep(std::string_view place, Value value) {
        if (!gProgram.Holds(place)) return;
        slots_[SlotOf(place.data())] = {place.data(), place.size(), std::move(value)};
    }

    // Drops everything kept: for a new line table.
    void Forget() { slots_.assign(kSlotCount, Slot{}); }

private:
    struct Slot {
        const char* begin = nullptr;
        std::size_t length = 0;
        Value value{};
    };

    static std::size_t SlotOf(const char* begin) {
        return (uint32_t(reinterpret_cast<uintptr_t>(begin)) * 2654435761u >> 12) & (kSlotCount - 1);
    }

    std::vector<Slot> slots_;
};

}  // namespace tandel
