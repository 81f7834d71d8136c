// The Base64 coder of the text functions and of mail attachments (standard alphabet, '=' fill).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandel {

std::string EncodeBase64(std::string_view bytes);

// Line breaks, tabs and blanks are skipped, as mail bodies wrap their lines; any other
// character outside the alphabet, or a '=' before the end, makes the text invalid. Missing
// fill characters are supplied.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace tandel
