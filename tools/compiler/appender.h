// Appends a program file to a copy of the runtime executable ("linked" program).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tandel::compiler {

// The runtime followed by the program, with the program's start offset (the runtime's
// size) at file offset 128. Refuses a runtime whose bytes 128-131 are not zero: it is
// either not a prepared runtime or already carries a program.
std::optional<std::vector<uint8_t>> AppendToRuntime(std::span<const uint8_t> runtime,
                                                    std::span<const uint8_t> program, std::string& error);

}  // namespace tandel::compiler
