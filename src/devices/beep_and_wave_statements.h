// SOUND and PLAYWAVE: a tone of a given pitch and a wave file through the system's sound.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> BeepAndWaveStatementBindings();

}  // namespace tandel
