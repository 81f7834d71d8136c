// What an assignment learnt about its target at each line of the line table.
#include "expr/assignment_targets.h"

#include <cstdint>

#include "interp/program.h"

namespace tandel {

ScalarTargetCache gScalarTargets;

namespace {

constexpr std::size_t kSlotCount = 1024;  // a power of two

std::size_t SlotOf(const char* begin) {
    return (uint32_t(reinterpret_cast<uintptr_t>(begin)) * 2654435761u >> 12) & (kSlotCount - 1);
}

}  // namespace

ScalarTargetCache::ScalarTargetCache() : slots_(kSlotCount) {}

ScalarTarget* ScalarTargetCache::Find(std::string_view rest) {
    Slot& slot = slots_[SlotOf(rest.data())];
    if (slot.begin && slot.begin == rest.data() && slot.length == rest.size()) return &slot.target;
    return nullptr;
}

void ScalarTargetCache::Keep(std::string_view rest, const ScalarTarget& target) {
    if (!gProgram.Holds(rest)) return;
    slots_[SlotOf(rest.data())] = {rest.data(), rest.size(), target};
}

}  // namespace tandel
