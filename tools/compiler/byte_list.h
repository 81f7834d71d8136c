// The byte lists of the raw escapes: hex runs, repeated bytes and quoted texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandel::compiler {

// Items separated by blanks, their bytes concatenated:
//   0215AB     hex digits, two a byte
//   32767*41   a decimal count of one hex byte
//   "text"     the text's bytes as they stand (no escapes; a quote is hex 22)
// On a malformed item returns nothing and describes it in `error`.
std::optional<std::string> ParseByteList(std::string_view text, std::string& error);

}  // namespace tandel::compiler
