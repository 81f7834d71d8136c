// Checking a BMP file's bytes before its pixels become a texture.
#include "ogl/texture_bmp.h"

#include <cstring>

namespace tandel {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint16_t kTextureBits = 24;

// memcpy reads at any offset without alignment needs; callers must have checked that offset plus
// sizeof(Value) lies inside `file`.
template <class Value>
Value ReadAt(std::string_view file, size_t offset) {
    Value value{};
    std::memcpy(&value, file.data() + offset, sizeof value);
    return value;
}

}  // namespace

// Fixed offsets: pixel offset at 10, header size at 14, then width, height and bit count from 18.
// The first size check covers the 4-byte header size at 14.
std::optional<TextureBmpLayout> ReadTextureBmpLayout(std::string_view file) {
    if (file.size() < kFileHeaderSize + 4 || file.substr(0, 2) != "BM") return std::nullopt;
    const uint32_t headerSize = ReadAt<uint32_t>(file, 14);
    const bool core = headerSize == kCoreHeaderSize;
    // Any header size below 40 other than exactly 12 is rejected.
    if (!core && headerSize < kInfoHeaderSize) return std::nullopt;
    if (file.size() < kFileHeaderSize + (core ? kCoreHeaderSize : kInfoHeaderSize)) return std::nullopt;
    TextureBmpLayout layout;
    layout.pixelOffset = ReadAt<uint32_t>(file, 10);
    uint16_t bits = 0;
    if (core) {
        layout.width = ReadAt<uint16_t>(file, 18);
        layout.height = ReadAt<uint16_t>(file, 20);
        bits = ReadAt<uint16_t>(file, 24);
    } else {
        layout.width = ReadAt<int32_t>(file, 18);
        layout.height = ReadAt<int32_t>(file, 22);
        bits = ReadAt<uint16_t>(file, 28);
    }
    if (bits != kTextureBits || layout.width <= 0 || layout.height <= 0) return std::nullopt;
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as 16. The sum
    // is computed in 64 bits, so a large width times height cannot wrap.
    const uint64_t rowBytes = (uint64_t(layout.width) * 3 + 3) / 4 * 4;
    if (uint64_t(layout.pixelOffset) + rowBytes * uint64_t(layout.height) > file.size()) return std::nullopt;
    return layout;
}

}  // namespace tandel
