// Reads a compiled program's header and line records into the line table.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "interp/program.h"

namespace tandel {

struct LoadResult {
    enum class Outcome {
        Loaded,
        FatalMessage,  // show `message` with `caption`, end with exit code 1
        RaiseError,    // raise error `message` at line `line` (a second ERRORPROC or SUBCLASSPROC)
    };
    Outcome outcome = Outcome::Loaded;
    int32_t message = 0;
    std::string caption;
    int32_t line = 0;
    size_t bytesConsumed = 0;  // header and records read, up to and including the end line
};

// `bytes` start at the program offset. Fills `program` with every line read so far,
// also when loading fails part-way.
LoadResult LoadProgram(std::span<const uint8_t> bytes, Program& program);

}  // namespace tandel
