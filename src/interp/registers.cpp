// The interpreter registers.
#include "interp/registers.h"

namespace tandel {

InterpreterRegisters gInterpreter;

}  // namespace tandel
