// TParStack: the parameter record every statement loop owns and every handler receives.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tandel {

// Slot 0 receives a return value; slots 1-15 carry the arguments of a call.
struct TParStack {
    static constexpr int kSlots = 16;

    std::array<std::string, kSlots> strings{};
    std::array<int32_t, kSlots> integers{};
    std::array<double, kSlots> floats{};
    std::array<char, kSlots> kinds{};
    std::array<int32_t, kSlots> areaSizes{};
    std::array<int32_t, kSlots> areaStructs{};
    std::array<uint8_t, kSlots> types{};

    void Clear() { *this = TParStack{}; }
};

}  // namespace tandel
