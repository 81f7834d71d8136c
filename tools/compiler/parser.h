// Turns source lines into the program's records, labels and file settings.
#pragma once

#include <vector>

#include "diagnostics.h"
#include "program_model.h"
#include "source_text.h"

namespace tandel::compiler {

ParsedProgram ParseProgram(const std::vector<SourceLine>& lines, Diagnostics& diagnostics);

}  // namespace tandel::compiler
