// The processor's port input and output instructions, stepped over where the system refuses
// them to the process. Without a port driver they raise an exception;
// a vectored handler, present only while one of them runs, skips the instruction, gives a
// read all bits set and notes what a write put out.
#include "devices/port_access.h"

#include <windows.h>

#include <cstddef>

namespace tandel {
namespace {

// What the handler knows of the instruction in progress on the interpreter's thread.
struct PortFaultState {
    DWORD thread = 0;
    bool refused = false;
    uint32_t putOut = 0;
};
PortFaultState gPortFault;

// A decoded IN or OUT: its length in bytes, whether it writes, and the width of its value.
struct PortInstruction {
    size_t length = 0;
    bool writes = false;
    uint32_t mask = 0;
};

constexpr uint8_t kOperandSizePrefix = 0x66;

// E4-E7 carry the port as an immediate byte, EC-EF take it from DX; the even opcodes move a
// byte, the odd ones a word with the 0x66 prefix and a double word without.
PortInstruction DecodePortInstruction(const uint8_t* code) {
    const bool prefixed = code[0] == kOperandSizePrefix;
    const uint8_t opcode = code[prefixed ? 1 : 0];
    const bool immediate = opcode >= 0xE4 && opcode <= 0xE7;
    if (!immediate && (opcode < 0xEC || opcode > 0xEF)) return {};
    PortInstruction instruction;
    instruction.length = (prefixed ? 1 : 0) + (immediate ? 2 : 1);
    instruction.writes = (opcode & 2) != 0;
    instruction.mask = (opcode & 1) == 0 ? 0xFFu : prefixed ? 0xFFFFu : 0xFFFFFFFFu;
    return instruction;
}

// Windows refuses the instruction as privileged; an emulated processor may call it illegal.
bool IsRefusal(DWORD code) { return code == EXCEPTION_PRIV_INSTRUCTION || code == EXCEPTION_ILLEGAL_INSTRUCTION; }

LONG CALLBACK StepOverPortInstruction(EXCEPTION_POINTERS* exception) {
    if (!IsRefusal(exception->ExceptionRecord->ExceptionCode) || GetCurrentThreadId() != gPortFault.thread)
        return EXCEPTION_CONTINUE_SEARCH;
    CONTEXT& registers = *exception->ContextRecord;
    const PortInstruction instruction = DecodePortInstruction(reinterpret_cast<const uint8_t*>(registers.Eip));
    if (instruction.length == 0) return EXCEPTION_CONTINUE_SEARCH;
    if (instruction.writes) {
        gPortFault.putOut = registers.Eax & instruction.mask;
    } else {
        registers.Eax |= instruction.mask;
    }
    gPortFault.refused = true;
    registers.Eip += instruction.length;
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Installs the handler for one instruction on this thread and removes it again.
class PortFaultGuard {
public:
    PortFaultGuard() : handler_(AddVectoredExceptionHandler(1, StepOverPortInstruction)) {
        gPortFault = {GetCurrentThreadId(), false, 0};
    }
    ~PortFaultGuard() {
        if (handler_) RemoveVectoredExceptionHandler(handler_);
        gPortFault.thread = 0;
    }
    PortFaultGuard(const PortFaultGuard&) = delete;
    PortFaultGuard& operator=(const PortFaultGuard&) = delete;

    PortTransfer Read(uint32_t value) const { return {value, gPortFault.refused}; }
    PortTransfer Wrote(uint32_t value) const {
        return {gPortFault.refused ? gPortFault.putOut : value, gPortFault.refused};
    }

private:
    void* handler_;
};

}  // namespace

PortTransfer ReadPortByte(uint16_t port) {
    PortFaultGuard guard;
    uint8_t value;
    asm volatile("inb %w1, %b0" : "=a"(value) : "Nd"(port) : "memory");
    return guard.Read(value);
}

PortTransfer ReadPortWord(uint16_t port) {
    PortFaultGuard guard;
    uint16_t value;
    asm volatile("inw %w1, %w0" : "=a"(value) : "Nd"(port) : "memory");
    return guard.Read(value);
}

PortTransfer WritePortByte(uint16_t port, uint32_t value) {
    PortFaultGuard guard;
    asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(port) : "memory");
    return guard.Wrote(value & 0xFFu);
}

PortTransfer WritePortWord(uint16_t port, uint32_t value) {
    PortFaultGuard guard;
    asm volatile("outw %w0, %w1" : : "a"(value), "Nd"(port) : "memory");
    return guard.Wrote(value & 0xFFFFu);
}

}  // namespace tandel
