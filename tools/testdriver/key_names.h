// Keys by name for the script's key steps: "F1", "Return", "A", "Ctrl" ... and "#<code>".
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

namespace tandel::testdriver {

// Case-insensitive; "#<decimal>" names any virtual key from 1 to 254. nullopt for an unknown name.
std::optional<WORD> VirtualKeyByName(std::string_view name);
// True for Shift, Ctrl and Alt, the keys a chord may hold.
bool IsModifierKey(WORD virtualKey);

}  // namespace tandel::testdriver
