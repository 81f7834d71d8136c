// The numbered message table shared by every report of the runtime.
#pragma once

#include <cstdint>
#include <string>

namespace tandel {

// 1-99 give the empty text, unlisted numbers (0 included) "UNERWARTETER FEHLER! ".
std::string MessageText(int32_t number);

}  // namespace tandel
