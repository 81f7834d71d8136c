// The sub-command group "TTRAYICON.": icons in the taskbar's notification area, whose mouse
// messages reach the owning window as the tray callback message.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> TrayIconFunctionBindings();

}  // namespace tandel
