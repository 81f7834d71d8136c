// The state the control kinds of CREATE share.
#include "gui/control_registers.h"

namespace tandel {

ControlRegisters gControls;

int32_t TakeControlId() { return gControls.nextControlId++; }

}  // namespace tandel
