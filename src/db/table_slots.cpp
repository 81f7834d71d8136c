// The 99 table slots of the DB sub-commands and the current table.
#include "db/table_slots.h"

#include "db/memo_lines.h"
#include "expr/runtime_settings.h"
#include "interp/errors.h"
#include "interp/shutdown.h"

namespace tandel {

// current stays 0 until a table is assigned, which CurrentTableOrNull treats as no table.
TableSlots gTables;

namespace {

constexpr int32_t kNoTableOpen = 618;

// The static flag means CloseAllTables is registered for shutdown only once, at the first slot
// assignment.
void RegisterClosingOnce() {
    static bool registered = false;
    if (registered) return;
    RegisterShutdownStep(ShutdownStage::Tables, CloseAllTables);
    registered = true;
}

}  // namespace

DatabaseTable* CurrentTableOrNull() {
    // A number outside 1..99 gives null, and so does an empty slot within that range.
    if (gTables.current < kFirstTableSlot || gTables.current > kLastTableSlot) return nullptr;
    return gTables.slots[size_t(gTables.current)].get();
}

DatabaseTable* RequireCurrentTable() {
    DatabaseTable* table = CurrentTableOrNull();
    // The caller still receives null after the error is raised and must check for it.
    if (!table) RaiseError(kNoTableOpen);
    return table;
}

void AssignTableSlot(int32_t number, std::unique_ptr<DatabaseTable> table) {
    RegisterClosingOnce();
    gTables.slots[size_t(number)] = std::move(table);
    gTables.current = number;
    // The table's own memo width becomes the global setting.
    gSettings.dbMemoWidth = gTables.slots[size_t(number)]->memoWidth;
}

void CloseTableSlot(int32_t number) {
    // Close runs before reset, for a slot that holds a table.
    if (auto& table = gTables.slots[size_t(number)]) table->Close();
    gTables.slots[size_t(number)].reset();
}

void CloseAllTables() {
    for (int32_t number = kFirstTableSlot; number <= kLastTableSlot; ++number) CloseTableSlot(number);
}

void StoreMemoWidthOfCurrentTable() {
    // The width is normalized and kept globally even when no table is current.
    gSettings.dbMemoWidth = UsableMemoWidth(gSettings.dbMemoWidth);
    if (DatabaseTable* table = CurrentTableOrNull()) table->memoWidth = gSettings.dbMemoWidth;
}

}  // namespace tandel
