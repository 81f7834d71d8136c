// TParStack: the parameter record every statement loop owns and every handler receives.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "expr/deferred_number_text.h"

namespace tandel {

// Slot 0 receives a return value; slots 1-15 carry the arguments of a call.
struct TParStack {
    static constexpr int kSlots = 16;

    // A number's text is kept unformatted until read: most arguments and return values are
    // numbers nobody reads as text. Read through Text.
    mutable std::array<std::string, kSlots> strings{};
    mutable std::array<DeferredNumberText, kSlots> pendingTexts{};
    std::array<int32_t, kSlots> integers{};
    std::array<double, kSlots> floats{};
    std::array<char, kSlots> kinds{};
    std::array<int32_t, kSlots> areaSizes{};
    std::array<int32_t, kSlots> areaStructs{};
    std::array<uint8_t, kSlots> types{};

    const std::string& Text(int slot) const {
        DeferredNumberText& pending = pendingTexts[size_t(slot)];
        if (pending.Pending()) pending.WriteInto(strings[size_t(slot)]);
        return strings[size_t(slot)];
    }

    void Clear() { *this = TParStack{}; }
};

}  // namespace tandel
