// The program's keyboard accelerators: keys that send a menu command to the main window.
#include "gui/accelerators.h"

#include <windows.h>

#include <vector>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

constexpr int kMostKeptEntries = 1999;

std::vector<ACCEL> CurrentEntries() {
    if (!gWindows.accelerators) return {};
    std::vector<ACCEL> entries(kMostKeptEntries);
    const int count = CopyAcceleratorTableA(gWindows.accelerators, entries.data(), kMostKeptEntries);
    entries.resize(size_t(count));
    return entries;
}

void Retire(std::vector<ACCEL>& entries, WORD command) {
    for (ACCEL& entry : entries) {
        if (entry.cmd == command) entry.cmd = 0;
    }
}

// Modifiers 1 Shift, 2 Ctrl, 4 Alt land on FSHIFT, FCONTROL, FALT; the key is a virtual key.
ACCEL EntryFor(WORD command, int32_t key, int32_t modifiers) {
    return ACCEL{BYTE(modifiers * 4 + FVIRTKEY), WORD(key), command};
}

void Replace(const std::vector<ACCEL>& entries) {
    if (gWindows.accelerators) DestroyAcceleratorTable(gWindows.accelerators);
    gWindows.accelerators =
        entries.empty() ? nullptr : CreateAcceleratorTableA(const_cast<ACCEL*>(entries.data()), int(entries.size()));
}

bool ReadInteger(const TParStack& context, char delimiter, int32_t& value) {
    EvaluateExpression(context, delimiter, EvalMode::Numeric);
    value = gResult.resultInt;
    return !gResult.failed;
}

// Token 30: command, key, modifiers. A key of 0 or less retires the command's keys.
void StmtAccelerator(TParStack& context) {
    int32_t command = 0;
    int32_t key = 0;
    int32_t modifiers = 0;
    if (!ReadInteger(context, ',', command) || !ReadInteger(context, ',', key) ||
        !ReadInteger(context, kToLineEnd, modifiers))
        return;
    std::vector<ACCEL> entries = CurrentEntries();
    if (key <= 0) {
        Retire(entries, WORD(command));
    } else {
        entries.push_back(EntryFor(WORD(command), key, modifiers));
    }
    Replace(entries);
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::Accelerator, StmtAccelerator},
};

}  // namespace

std::span<const StatementBinding> AcceleratorStatementBindings() { return kBindings; }

}  // namespace tandel
