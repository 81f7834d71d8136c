// The call engine: collects the arguments of a DLL call and calls a code address under the
// STDCALL or CDECL convention, for every entry point that calls foreign code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "interp/par_stack.h"

namespace tandel {

// The values a call pushes. A string argument lives in its holder for as long as the block
// does, and its slot holds the address of the holder's characters: the block belongs to the
// handler that makes the call, so a callback into the program cannot disturb it, and it is
// never copied or moved, so the addresses stay valid.
class ArgumentBlock {
public:
    static constexpr int kSlots = 16;

    ArgumentBlock() = default;
    ArgumentBlock(const ArgumentBlock&) = delete;
    ArgumentBlock& operator=(const ArgumentBlock&) = delete;

    // Arguments beyond the block are counted, not stored, so that the engine can refuse them.
    void Add(uint32_t value);
    void AddString(std::string text);

    int Count() const { return count_; }
    const uint32_t* Slots() const { return slots_.data(); }

private:
    std::array<uint32_t, kSlots> slots_{};
    std::array<std::string, kSlots> strings_{};
    int count_ = 0;
};

enum class FloatPassing { AsInteger, AsSingleBits };

// Evaluates the remaining arguments of the line rest (any type) into `block`: a string
// literal passes the address of its characters, anything else its integer form (an area its
// address); a float its integer form or, with AsSingleBits, its bits as an IEEE single.
// False when an evaluation failed.
bool CollectArguments(const TParStack& context, ArgumentBlock& block, FloatPassing floats = FloatPassing::AsInteger);

// Calls `address` with the block's arguments under `convention` ("STDCALL" or "CDECL") and
// returns what the callee left in EAX. More than 15 arguments: STDCALL shows the box
// "Mehr als 15 Parameter!" and gives 0 without calling; CDECL raises error 211. Another
// convention raises error 297. After a raised error there is no result.
std::optional<uint32_t> CallWithConvention(std::string_view convention, uint32_t address, const ArgumentBlock& block);

// The callee's EAX as the call's result: a signed integer, its float and its NUMWIDTH text.
void GiveCallResult(uint32_t eax);

// Calls `function` of `library`, loaded for this call only, always under STDCALL, with the
// remaining arguments of the line rest (floats passed as singles), and gives its result.
// Errors 247 (library) and 248 (function) as for a DLL call.
void CallLibraryFunction(const TParStack& context, const char* library, const std::string& function);

}  // namespace tandel
