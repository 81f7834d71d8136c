// Writes the program file: the header of the chosen form, then the records with their
// jump targets resolved and their lines protected.
#pragma once

#include <cstdint>
#include <vector>

#include "diagnostics.h"
#include "program_model.h"

namespace tandel::compiler {

struct FileSettings {
    program_file::Form form = program_file::Form::Plain;
    uint32_t seed = 0;
};

std::vector<uint8_t> EmitProgramFile(const ParsedProgram& program, const FileSettings& settings,
                                     Diagnostics& diagnostics);

}  // namespace tandel::compiler
