// Conversion of UTF-8 text to the Windows-1252 bytes the runtime's strings are made of.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandel::compiler {

bool IsValidUtf8(std::string_view text);

// Returns the Windows-1252 form of valid UTF-8 `text`, or nothing when a character
// has no Windows-1252 byte; `unmappable` then receives that character's UTF-8 text.
std::optional<std::string> Utf8ToWindows1252(std::string_view text, std::string& unmappable);

}  // namespace tandel::compiler
