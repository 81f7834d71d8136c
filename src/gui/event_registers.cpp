// What the window procedures record for the program to poll.
#include "gui/event_registers.h"

#include <algorithm>

namespace tandel {

EventRegisters gEvents;

void KeyBuffer::Push(uint8_t code) {
    gEvents.lastChar = code == 0 ? 1 : code;
    // F1 (code 5) asks for help only while a wait allows it; any other code withdraws the request.
    if (code != 5) {
        gEvents.helpFlag = false;
    } else if (gEvents.helpEnabled) {
        gEvents.helpFlag = true;
    }
    if (count_ < kCapacity) codes_[count_++] = code;
}

uint8_t KeyBuffer::TakeFirst() {
    const uint8_t first = codes_[0];
    std::copy(codes_.begin() + 1, codes_.begin() + count_, codes_.begin());
    --count_;
    return first;
}

void KeyBuffer::Reset() {
    count_ = 0;
    endOfFileCheck = true;
}

}  // namespace tandel
