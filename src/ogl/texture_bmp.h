// Checking a BMP file's bytes before its pixels become a texture.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandel {

struct TextureBmpLayout {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t pixelOffset = 0;  // of bottom-up 24-bit rows, each padded to 4 bytes
};

// The layout of an uncompressed 24-bit BMP whose headers and pixel rows all lie inside
// `file`; nothing for anything else. Info headers of 40 bytes or more (the 108- and 124-byte
// versions too) share the 40-byte layout; only the 12-byte core header has 2-byte fields.
std::optional<TextureBmpLayout> ReadTextureBmpLayout(std::string_view file);

}  // namespace tandel
