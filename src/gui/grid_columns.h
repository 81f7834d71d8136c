// The column description of a "GRIDBOX": title, format and width in groups of three.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

struct GridColumn {
    std::string title;
    int32_t format = 0;  // list-view column format: 0 left, 1 right, 2 centred
    int32_t width = 0;   // pixels

    bool operator==(const GridColumn&) const = default;
};

// Fields separated by ";", read three at a time. The first group starts from title " ",
// format 0 and width 100; an empty field keeps the previous group's value. A group follows
// only when its title field is not empty. Nothing when a format or width is not a number.
std::optional<std::vector<GridColumn>> ParseGridColumns(std::string_view description);

}  // namespace tandel
