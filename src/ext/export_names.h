// Reading the export names of a module image as the loader mapped it, every offset checked.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tandel {

// The size of the image mapped at `module`, read from its headers, which lie in the first
// page; none when the headers are not those of an image.
std::optional<size_t> MappedImageSize(HMODULE module);

// The names of the image's export directory in the order of its name table; an image without
// an export directory has none. False when any address of the directory, of the name table
// or of a name (with its terminating zero) lies outside the image: gcc on i686 offers no
// structured exception handling that could catch the read instead.
bool ReadExportNames(std::span<const uint8_t> image, std::vector<std::string>& names);

}  // namespace tandel
