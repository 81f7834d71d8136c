// What the evaluator learnt about the operands at each place of the line table.
#include "expr/operand_facts.h"

#include "expr/operand_scanner.h"
#include "interp/program.h"

namespace tandel {

// One cache for the process; Forget empties it whenever a new line table is loaded.
OperandFactsCache gOperandFacts;

namespace {

constexpr std::size_t kSlotCount = 4096;  // a power of two

std::size_t SlotOf(const char* begin, std::size_t length, char delimiter) {
    const auto address = reinterpret_cast<uintptr_t>(begin);
    // Address, length and delimiter are folded in at different bit offsets; the multiply spreads
    // them, and the shift and mask pick one of 4096 slots.
    const uint32_t mixed = uint32_t(address) ^ uint32_t(length << 7) ^ uint32_t(uint8_t(delimiter) << 19);
    return (mixed * 2654435761u >> 12) & (kSlotCount - 1);
}

}  // namespace

OperandFactsCache::OperandFactsCache() : slots_(kSlotCount) {}

void OperandFactsCache::Forget() { slots_.assign(kSlotCount, Slot{}); }

OperandFacts* OperandFactsCache::FactsAt(std::string_view text, char delimiter) {
    Slot& slot = slots_[SlotOf(text.data(), text.size(), delimiter)];
    // The begin test keeps an empty slot, whose begin is null, from matching a null view.
    if (slot.begin == text.data() && slot.length == text.size() && slot.delimiter == delimiter && slot.begin)
        return &slot.facts;
    // Outside text is refused before the slot is claimed, so it never evicts a kept place.
    if (!gProgram.Holds(text)) return nullptr;
    slot.begin = text.data();
    slot.length = text.size();
    slot.delimiter = delimiter;
    slot.facts = {FindOperandEnd(text, delimiter), {}, {}};
    return &slot.facts;
}

}  // namespace tandel
