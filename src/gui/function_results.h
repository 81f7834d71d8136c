// How the window and event functions hand back their results.
#pragma once

#include <cstdint>
#include <string>

namespace tandel {

void GiveIntegerResult(int32_t value);
void GiveTextResult(std::string text);

}  // namespace tandel
