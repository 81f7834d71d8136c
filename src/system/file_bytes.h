// Whole-file reads for the few places that take a file in one piece.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tandel {

// The bytes from `offset` to the end of the file, or nothing when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadFileFrom(const std::string& path, uint32_t offset);

// The first `count` bytes, fewer when the file is shorter, nothing when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadFileHead(const std::string& path, size_t count);

}  // namespace tandel
