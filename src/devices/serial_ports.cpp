// The serial-port functions: opening, configuring, writing, reading and closing COM ports.
// Port handles belong to the program, which holds them in integers; each function answers 0
// for success and -1 for failure unless it returns data.
#include "devices/serial_ports.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "gui/function_results.h"

namespace tandel {
namespace {

constexpr int32_t kFailure = -1;
constexpr int32_t kKeep = -1;
// The most bytes one system call moves, as the port's transfer buffer holds.
constexpr DWORD kTransferLimit = 32768;

// The port opened last: a definition without its port argument goes to it.
struct SerialPortState {
    HANDLE lastOpened = INVALID_HANDLE_VALUE;
};
SerialPortState gSerialPorts;

int32_t Outcome(bool succeeded) { return succeeded ? 0 : kFailure; }

// Token 119: name, input queue size, output queue size.
void FuncOpenCom(const TParStack& context, bool& handled) {
    std::string name;
    int32_t inputQueue = 0;
    int32_t outputQueue = 0;
    if (!ReadText(context, name) || !ReadInteger(context, inputQueue) || !ReadInteger(context, outputQueue)) return;
    const HANDLE port = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (port != INVALID_HANDLE_VALUE) SetupComm(port, DWORD(inputQueue), DWORD(outputQueue));
    gSerialPorts.lastOpened = port;
    GiveLongResult(IntegerOf(port));
    handled = true;
}

// The definition starts from the port's present state, so what the text leaves out stays.
bool ApplyDefinition(HANDLE port, const std::string& definition) {
    DCB state{};
    state.DCBlength = sizeof state;
    return GetCommState(port, &state) && BuildCommDCBA(definition.c_str(), &state) && SetCommState(port, &state);
}

// Token 85: [port,] definition, in either of the system's two definition syntaxes.
void FuncSetComDef(const TParStack& context, bool& handled) {
    HANDLE port = gSerialPorts.lastOpened;
    if (AnotherArgumentFollows()) {
        int32_t given = 0;
        if (!ReadInteger(context, given)) return;
        port = HandleOf<HANDLE>(given);
    }
    std::string definition;
    if (!ReadText(context, definition)) return;
    GiveIntegerResult(Outcome(ApplyDefinition(port, definition)));
    handled = true;
}

// The DCB's flag word is a run of bit fields right behind the baud rate.
void ReplaceFlagWord(DCB& state, int32_t flags) {
    const DWORD word = DWORD(flags);
    std::memcpy(reinterpret_cast<char*>(&state.BaudRate) + sizeof state.BaudRate, &word, sizeof word);
}

// Token 84: port, three values kept for older programs, flag word, XON limit, XOFF limit;
// -1 keeps a value.
void FuncSetComFlags(const TParStack& context, bool& handled) {
    int32_t port = 0;
    int32_t unused[3] = {};
    int32_t flags = 0;
    int32_t xonLimit = 0;
    int32_t xoffLimit = 0;
    if (!ReadIntegers(context, {&port, &unused[0], &unused[1], &unused[2], &flags, &xonLimit, &xoffLimit}, ')'))
        return;
    DCB state{};
    state.DCBlength = sizeof state;
    bool succeeded = GetCommState(HandleOf<HANDLE>(port), &state);
    if (succeeded) {
        if (flags != kKeep) ReplaceFlagWord(state, flags);
        if (xonLimit != kKeep) state.XonLim = WORD(xonLimit);
        if (xoffLimit != kKeep) state.XoffLim = WORD(xoffLimit);
        succeeded = SetCommState(HandleOf<HANDLE>(port), &state);
    }
    GiveIntegerResult(Outcome(succeeded));
    handled = true;
}

void ReplaceUnlessNegative(DWORD& field, int32_t value) {
    if (value >= 0) field = DWORD(value);
}

// Token 66: port, read interval, read multiplier, read constant, write multiplier, write
// constant (milliseconds); a negative value keeps the present one.
void FuncSetComTimeouts(const TParStack& context, bool& handled) {
    int32_t port = 0;
    int32_t values[5] = {};
    if (!ReadIntegers(context, {&port, &values[0], &values[1], &values[2], &values[3], &values[4]}, ')')) return;
    COMMTIMEOUTS timeouts{};
    bool succeeded = GetCommTimeouts(HandleOf<HANDLE>(port), &timeouts);
    if (succeeded) {
        ReplaceUnlessNegative(timeouts.ReadIntervalTimeout, values[0]);
        ReplaceUnlessNegative(timeouts.ReadTotalTimeoutMultiplier, values[1]);
        ReplaceUnlessNegative(timeouts.ReadTotalTimeoutConstant, values[2]);
        ReplaceUnlessNegative(timeouts.WriteTotalTimeoutMultiplier, values[3]);
        ReplaceUnlessNegative(timeouts.WriteTotalTimeoutConstant, values[4]);
        succeeded = SetCommTimeouts(HandleOf<HANDLE>(port), &timeouts);
    }
    GiveIntegerResult(Outcome(succeeded));
    handled = true;
}

// A long text goes out in transfers of the buffer's size; a failed or short transfer ends it.
DWORD WriteWhole(HANDLE port, const std::string& text) {
    DWORD total = 0;
    while (total < text.size()) {
        const DWORD chunk = std::min<DWORD>(DWORD(text.size()) - total, kTransferLimit);
        DWORD written = 0;
        const bool succeeded = WriteFile(port, text.data() + total, chunk, &written, nullptr);
        total += written;
        if (!succeeded || written < chunk) break;
    }
    return total;
}

// Token 121: port, text. The number of bytes written.
void FuncWriteCom(const TParStack& context, bool& handled) {
    int32_t port = 0;
    std::string text;
    if (!ReadInteger(context, port) || !ReadText(context, text)) return;
    GiveIntegerResult(int32_t(WriteWhole(HandleOf<HANDLE>(port), text)));
    handled = true;
}

// The port's error flags and input queue; the call clears the flags.
struct PortStatus {
    bool known = false;
    DWORD errors = 0;
    DWORD waiting = 0;
};

PortStatus ClearedStatus(HANDLE port) {
    PortStatus result;
    COMSTAT status{};
    result.known = ClearCommError(port, &result.errors, &status);
    result.waiting = result.known ? status.cbInQue : 0;
    return result;
}

// Only what the port itself holds is read, so the read never waits for more.
std::string ReadWaiting(HANDLE port, int32_t maximum) {
    const DWORD wanted = std::min({ClearedStatus(port).waiting, DWORD(std::max(maximum, 0)), kTransferLimit});
    if (wanted == 0) return {};
    std::string bytes(wanted, '\0');
    DWORD read = 0;
    if (!ReadFile(port, bytes.data(), wanted, &read, nullptr)) return {};
    bytes.resize(read);
    return bytes;
}

// Token 122: port, maximum count. The bytes waiting, up to the count; "" when none wait.
void FuncReadCom(const TParStack& context, bool& handled) {
    int32_t port = 0;
    int32_t maximum = 0;
    if (!ReadIntegers(context, {&port, &maximum}, ')')) return;
    GiveStringResult(ReadWaiting(HandleOf<HANDLE>(port), maximum));
    handled = true;
}

// Token 83: the port's error flags (CE_RXOVER, CE_FRAME, ...), cleared by the reading.
void FuncComErrors(const TParStack& context, bool& handled) {
    int32_t port = 0;
    if (!ReadInteger(context, port)) return;
    const PortStatus status = ClearedStatus(HandleOf<HANDLE>(port));
    GiveIntegerResult(status.known ? int32_t(status.errors) : kFailure);
    handled = true;
}

// Token 120. A closed port is no longer the one a port-less definition goes to: its handle
// value may soon name something else.
void FuncCloseCom(const TParStack& context, bool& handled) {
    int32_t port = 0;
    if (!ReadInteger(context, port)) return;
    const HANDLE handle = HandleOf<HANDLE>(port);
    const bool succeeded = handle != INVALID_HANDLE_VALUE && CloseHandle(handle);
    if (succeeded && handle == gSerialPorts.lastOpened) gSerialPorts.lastOpened = INVALID_HANDLE_VALUE;
    GiveIntegerResult(Outcome(succeeded));
    handled = true;
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::OpenCom, FuncOpenCom},
    {FunctionToken::SetComDef, FuncSetComDef},
    {FunctionToken::SetComFlags, FuncSetComFlags},
    {FunctionToken::SetComTimeouts, FuncSetComTimeouts},
    {FunctionToken::WriteCom, FuncWriteCom},
    {FunctionToken::ReadCom, FuncReadCom},
    {FunctionToken::ComErrors, FuncComErrors},
    {FunctionToken::CloseCom, FuncCloseCom},
};

}  // namespace

std::span<const FunctionBinding> SerialPortFunctionBindings() { return kFunctions; }

}  // namespace tandel
