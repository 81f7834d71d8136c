// Reading the file arguments of statements and functions: slot numbers and file names.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "interp/par_stack.h"
#include "system/file_slots.h"

namespace tandel {

// Removes a leading '#' and the blanks after it; true when there was one.
bool TakeNumberSign();

// "#n" or "n" (blanks after '#' ignored), ended by `delimiter`: the slot, or nothing after
// error 210 or a failed evaluation.
FileSlot* ReadFileSlot(const TParStack& context, char delimiter);

// A file name in file-name mode (backslashes survive), ended by `delimiter`.
std::optional<std::string> ReadFileName(const TParStack& context, char delimiter);

// "#n", a string (a file name) or a number (a slot). A number outside 1..99 raises 210
// rather than naming a file.
using SlotOrName = std::variant<FileSlot*, std::string>;
std::optional<SlotOrName> ReadSlotOrName(const TParStack& context, char delimiter);

// The file a slot-or-name argument stands for.
const std::string& NameOf(const SlotOrName& file);

}  // namespace tandel
