// The call engine: collects the arguments of a DLL call and calls a code address under the
// STDCALL or CDECL convention, for every entry point that calls foreign code.
#include "ext/call_engine.h"

#include <windows.h>

#include <bit>

#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "ext/dll_errors.h"
#include "system/handles.h"

namespace tandel {
namespace {

constexpr int kMaxArguments = 15;

// Pushes the slots from the last to the first, so that slot 0 is the first parameter, and
// calls `address`. ESP is kept in ESI, which the callee must preserve, and restored after the
// return: under STDCALL a callee that removes more or fewer bytes than were pushed (a wrong
// argument count) leaves the stack as it was, and under CDECL the restore removes the
// parameters. Not inlined, so that no value of the caller lives on the x87 stack meanwhile.
// No C++ exception can pass through here: foreign frames would lie between.
[[gnu::noinline]] uint32_t InvokeCode(uint32_t address, const uint32_t* slots, uint32_t count) noexcept {
    uint32_t eax;
    asm volatile(
        "movl %%esp, %%esi\n\t"
        "jecxz 2f\n"
        "1:\n\t"
        "pushl -4(%%edx,%%ecx,4)\n\t"  // slot ecx - 1
        "loop 1b\n"
        "2:\n\t"
        "call *%%ebx\n\t"
        "movl %%esi, %%esp"
        : "=a"(eax), "+c"(count), "+d"(slots)
        : "b"(address)
        : "esi", "memory", "cc");
    return eax;
}

// A callee that returns a float or double leaves it in st(0), and a faulty one may leave
// more: popped here, or after eight such calls every x87 push of the runtime's arithmetic
// overflows the register stack and yields NaN. FXAM reports an empty st(0) as C3 and C0 set.
[[gnu::noinline]] void DropX87Leftovers() noexcept {
    asm volatile(
        "movl $8, %%ecx\n"
        "1:\n\t"
        "fxam\n\t"
        "fnstsw %%ax\n\t"
        "andw $0x4500, %%ax\n\t"
        "cmpw $0x4100, %%ax\n\t"
        "je 2f\n\t"
        "fstp %%st(0)\n\t"
        "loop 1b\n"
        "2:"
        :
        :
        : "eax", "ecx", "cc", "st");
}

uint32_t CallSafely(uint32_t address, const ArgumentBlock& block) noexcept {
    const uint32_t eax = InvokeCode(address, block.Slots(), uint32_t(block.Count()));
    DropX87Leftovers();
    return eax;
}

uint32_t SingleBits(double value) { return std::bit_cast<uint32_t>(float(value)); }

}  // namespace

void ArgumentBlock::Add(uint32_t value) {
    if (count_ < kSlots) slots_[size_t(count_)] = value;
    ++count_;
}

void ArgumentBlock::AddString(std::string text) {
    if (count_ < kSlots) {
        strings_[size_t(count_)] = std::move(text);
        slots_[size_t(count_)] = uint32_t(reinterpret_cast<uintptr_t>(strings_[size_t(count_)].c_str()));
    }
    ++count_;
}

bool CollectArguments(const TParStack& context, ArgumentBlock& block, FloatPassing floats) {
    while (ArgumentFollows()) {
        const bool literal = EvaluateExpression(context, AnotherArgumentFollows() ? ',' : ')', EvalMode::AnyType);
        if (gResult.failed) return false;
        if (literal) block.AddString(gResult.Text());
        else if (floats == FloatPassing::AsSingleBits && gResult.resultType == ValueType::Float)
            block.Add(SingleBits(gResult.resultFloat));
        else block.Add(uint32_t(gResult.resultInt));
    }
    return true;
}

std::optional<uint32_t> CallWithConvention(std::string_view convention, uint32_t address, const ArgumentBlock& block) {
    const bool stdcall = convention == "STDCALL";
    if (!stdcall && convention != "CDECL") {
        FailEvaluation(kUnknownCallConvention, convention);
        return std::nullopt;
    }
    if (block.Count() > kMaxArguments) {
        if (!stdcall) {
            FailEvaluation(kParameterCountRange);
            return std::nullopt;
        }
        MessageBoxA(nullptr, "Mehr als 15 Parameter!", "Fehler", MB_ICONINFORMATION | MB_OK);
        return 0;
    }
    return CallSafely(address, block);
}

void GiveCallResult(uint32_t eax) {
    gResult.resultInt = int32_t(eax);
    gResult.resultFloat = gResult.resultInt;
    gResult.resultType = ValueType::Int;
    FormatInteger(gResult.resultInt, gResult.Text());
}

void CallLibraryFunction(const TParStack& context, const char* library, const std::string& function) {
    const UniqueModule module(LoadLibraryA(library));
    if (!module) return void(FailEvaluation(kDllNotLoaded, library));
    ArgumentBlock block;
    if (!CollectArguments(context, block, FloatPassing::AsSingleBits)) return;
    const FARPROC address = GetProcAddress(module.Get(), function.c_str());
    if (!address) return void(FailEvaluation(kExportMissing, function));
    if (const std::optional<uint32_t> eax = CallWithConvention("STDCALL", CodeAddress(address), block))
        GiveCallResult(*eax);
}

}  // namespace tandel
