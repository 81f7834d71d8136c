// The program writer from source bytes to program-file bytes: read, parse, emit.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "startup/program_file.h"

namespace tandel::compiler {

// Settings given on the command line. A source's $FORM or $SEED that says otherwise
// is an error rather than silently overruled or overruling.
struct WriterOptions {
    std::optional<program_file::Form> form;
    std::optional<uint32_t> seed;
};

// Returns the program file; meaningful only when `diagnostics` stays empty.
std::vector<uint8_t> CompileProgram(std::string_view sourceFile, const WriterOptions& options,
                                    Diagnostics& diagnostics);

}  // namespace tandel::compiler
