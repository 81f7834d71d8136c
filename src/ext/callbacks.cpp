// Callback entries: fixed stdcall entry points that Windows or a DLL may call, each bound to
// one of the program's procedures by @CALLBACK.
#include "ext/callbacks.h"

#include <windows.h>

#include <charconv>
#include <initializer_list>
#include <optional>
#include <utility>

#include "expr/function_arguments.h"
#include "interp/label_search.h"
#include "expr/operand_scanner.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "interp/debug_interface.h"
#include "interp/procedures.h"
#include "interp/registers.h"

namespace tandel {

CallbackRegisters gCallbacks;

namespace {

constexpr int32_t kInvalidFunctionValue = 200;
constexpr int32_t kTooFewParameters = 212;
constexpr int32_t kNoFreeCallback = 269;
constexpr size_t kSlotCount = CallbackRegisters::kGroups * CallbackRegisters::kSlotsPerGroup;

// The nested run of a callback procedure: messages are pumped after each of its statements,
// since the caller (an enumeration, a timer) may wait on them.
int32_t RunCallbackProcedure(TParStack& record, int32_t count, int32_t startLine) {
    const bool savedPumpAlways = gInterpreter.pumpAlways;
    gInterpreter.pumpAlways = true;
    RunNested(startLine, record, count);
    gInterpreter.pumpAlways = savedPumpAlways;
    return gResult.resultInt;
}

uint32_t EnterSlot(size_t slot, std::initializer_list<uint32_t> arguments) noexcept {
    if (!ProgramCodeMayRun()) return 0;
    try {
        TParStack record;
        size_t parameter = 1;
        for (const uint32_t argument : arguments) record.integers[parameter++] = int32_t(argument);
        return uint32_t(RunCallbackProcedure(record, int32_t(arguments.size()),
                                             gCallbacks.slots[slot].startLine));
    } catch (...) {
        return 0;  // the caller's frames lie between: nothing may unwind through them
    }
}

template <size_t Slot, class Indexes>
struct EntryPoint;

// Slot s takes s / 5 arguments, each a 32-bit value; the callee removes them.
template <size_t Slot, size_t... Index>
struct EntryPoint<Slot, std::index_sequence<Index...>> {
    static uint32_t __stdcall Enter(decltype(Index, uint32_t())... arguments) { return EnterSlot(Slot, {arguments...}); }
};

template <size_t... Slot>
std::array<uint32_t, kSlotCount> EntryAddresses(std::index_sequence<Slot...>) {
    return {reinterpret_cast<uint32_t>(
        &EntryPoint<Slot, std::make_index_sequence<Slot / CallbackRegisters::kSlotsPerGroup>>::Enter)...};
}

const std::array<uint32_t, kSlotCount> kEntryAddresses = EntryAddresses(std::make_index_sequence<kSlotCount>());

// The slot holding `key` in the group, else its first free one, else none.
std::optional<size_t> SlotFor(size_t group, const std::string& key) {
    const size_t first = group * CallbackRegisters::kSlotsPerGroup;
    std::optional<size_t> free;
    for (size_t slot = first; slot < first + CallbackRegisters::kSlotsPerGroup; ++slot) {
        if (gCallbacks.slots[slot].key == key) return slot;
        if (!free && gCallbacks.slots[slot].key.empty()) free = slot;
    }
    return free;
}

int32_t StartLineOf(const std::string& key) {
    int32_t line = 0;
    std::from_chars(key.data(), key.data() + key.size(), line);
    return line;
}

// Procedure reference "," count: binds a slot of group |count| and gives its entry point's
// address; a negative count releases the slot holding the reference and gives the count.
void FuncCallback(const TParStack& context, bool& handled) {
    handled = true;
    std::string_view& rest = gInterpreter.lineRest;
    const size_t comma = FindListComma(rest);
    if (comma == rest.size() || comma == 0) return void(FailEvaluation(kTooFewParameters));
    std::string key(rest.substr(0, comma));
    UpperAsciiLetters(key);
    rest.remove_prefix(comma + 1);
    int32_t count = 0;
    if (!ReadInteger(context, count)) return;
    const int64_t group = count < 0 ? -int64_t(count) : count;
    if (group >= int64_t(CallbackRegisters::kGroups)) return void(FailEvaluation(kInvalidFunctionValue));
    const std::optional<size_t> slot = SlotFor(size_t(group), key);
    if (count < 0) {
        if (slot && gCallbacks.slots[*slot].key == key) gCallbacks.slots[*slot].key.clear();
        return GiveIntegerResult(count);
    }
    if (!slot) return void(FailEvaluation(kNoFreeCallback));
    gCallbacks.slots[*slot] = {key, StartLineOf(key)};
    GiveIntegerResult(int32_t(kEntryAddresses[*slot]));
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::Callback, FuncCallback},
};

}  // namespace

bool ProgramCodeMayRun() { return gInterpreter.statementLoopRunning && OnInterpreterThread(); }

std::span<const FunctionBinding> CallbackFunctionBindings() { return kFunctions; }

}  // namespace tandel
