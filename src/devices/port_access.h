// The processor's port input and output instructions, stepped over where the system refuses
// them to the process.
#pragma once

#include <cstdint>

namespace tandel {

// What a port instruction moved: the value read, or the value the instruction put out (cut
// to its width by the instruction itself); `refused` when the system did not let it run,
// and a refused read gives all bits set.
struct PortTransfer {
    uint32_t value = 0;
    bool refused = false;
};

PortTransfer ReadPortByte(uint16_t port);
PortTransfer ReadPortWord(uint16_t port);
// The whole value is handed to the instruction, which takes its low 8 or 16 bits.
PortTransfer WritePortByte(uint16_t port, uint32_t value);
PortTransfer WritePortWord(uint16_t port, uint32_t value);

}  // namespace tandel
