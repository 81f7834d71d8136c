// The system variables of drawing: the draw DC, the mirror DC and the current font.
#pragma once

#include <span>

#include "expr/system_variables.h"

namespace tandel {

std::span<const SystemVariableBinding> DrawingSystemVariables();

}  // namespace tandel
