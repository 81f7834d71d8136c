// Appends a program file to a copy of the runtime executable ("linked" program).
#include "appender.h"

#include <algorithm>
#include <limits>

#include "startup/program_file.h"

namespace tandel::compiler {
namespace {

constexpr size_t kOffsetSize = 4;
constexpr size_t kOffsetPosition = program_file::kAppendedOffsetPosition;

}  // namespace

std::optional<std::vector<uint8_t>> AppendToRuntime(std::span<const uint8_t> runtime,
                                                    std::span<const uint8_t> program, std::string& error) {
    // The runtime must reach at least to the end of the four-byte offset field, or the subspan
    // below would read past it.
    if (runtime.size() < kOffsetPosition + kOffsetSize) {
        error = "the runtime is too small to be an executable";
        return std::nullopt;
    }
    const auto offsetField = runtime.subspan(kOffsetPosition, kOffsetSize);
    // Any nonzero byte in the field refuses the runtime, so an offset already written there is
    // never overwritten.
    if (std::any_of(offsetField.begin(), offsetField.end(), [](uint8_t b) { return b != 0; })) {
        error = "bytes 128-131 of the runtime are not zero (not a prepared runtime, or a program is already appended)";
        return std::nullopt;
    }
    // Keeps runtime plus program within the 32-bit range, since the start offset is stored in four
    // bytes.
    if (runtime.size() > std::numeric_limits<uint32_t>::max() - program.size()) {
        error = "the runtime and the program together exceed 4 GB";
        return std::nullopt;
    }
    std::vector<uint8_t> linked(runtime.begin(), runtime.end());
    const uint32_t start = uint32_t(runtime.size());
    // The start offset is written low byte first: a 1000-byte runtime (0x3E8) puts E8 03 00 00 in
    // the field.
    for (size_t i = 0; i < kOffsetSize; ++i) linked[kOffsetPosition + i] = uint8_t(start >> (8 * i));
    linked.insert(linked.end(), program.begin(), program.end());
    return linked;
}

}  // namespace tandel::compiler
