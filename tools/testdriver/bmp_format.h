// The BMP file format for the driver's pictures: 24-bit files written, 24- and 32-bit files read.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "picture.h"

namespace tandel::testdriver {

std::vector<uint8_t> EncodeBmp(const Picture& picture);
// nullopt for anything but an uncompressed 24- or 32-bit BMP.
std::optional<Picture> DecodeBmp(const std::vector<uint8_t>& bytes);

}  // namespace tandel::testdriver
