// The 99 table slots of the DB sub-commands and the current table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "db/table_file.h"

namespace tandel {

inline constexpr int32_t kFirstTableSlot = 1;
inline constexpr int32_t kLastTableSlot = 99;

struct TableSlots {
    std::array<std::unique_ptr<DatabaseTable>, kLastTableSlot + 1> slots;  // slot 0 is never used
    int32_t current = 0;
};

extern TableSlots gTables;

// The table of the current slot, or null after error 618.
DatabaseTable* RequireCurrentTable();
DatabaseTable* CurrentTableOrNull();

// Puts an opened table into its slot (closing what the slot held) and makes it current.
void AssignTableSlot(int32_t number, std::unique_ptr<DatabaseTable> table);
void CloseTableSlot(int32_t number);

// Every end of the program closes the open tables, so that indexes and headers are complete.
void CloseAllTables();

// SET("DBMEMOWIDTH") keeps the current table's width; OPEN and USE show it again.
void StoreMemoWidthOfCurrentTable();

}  // namespace tandel
