// The lookup that decides whether a sizing names a structure or class rather than a size.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandel {

struct StructureShape {
    int32_t number = 0;
    int32_t size = 0;
    char kind = 's';  // 's' a structure, 'o' a class
};

// The structure or class of that upper-cased name, the last definition winning.
std::optional<StructureShape> FindStructureByName(std::string_view name);

}  // namespace tandel
