// The main window's handles.
#include "gui/window_registers.h"

namespace tandel {

WindowRegisters gWindows;

}  // namespace tandel
