// The column description of a "GRIDBOX": title, format and width in groups of three.
#include "gui/grid_columns.h"

#include "gui/text_fields.h"

namespace tandel {

std::optional<std::vector<GridColumn>> ParseGridColumns(std::string_view description) {
    const std::vector<std::string_view> fields = SplitFields(description, ";");
    std::vector<GridColumn> columns;
    GridColumn column{" ", 0, 100};
    for (size_t first = 0; first < fields.size(); first += 3) {
        // Only the first group may have an empty title; "A;1;50;;2" stops at the empty fourth
        // field and gives one column.
        if (first > 0 && fields[first].empty()) break;
        const std::string_view title = fields[first];
        // A missing trailing field reads as empty and keeps the carried value, so "A;1" gives
        // title A, format 1, width 100.
        const std::string_view format = first + 1 < fields.size() ? fields[first + 1] : std::string_view();
        const std::string_view width = first + 2 < fields.size() ? fields[first + 2] : std::string_view();
        if (!title.empty()) column.title = title;
        // One bad number rejects the whole description, even when earlier groups were read.
        if (!KeepOrReadNumber(format, column.format) || !KeepOrReadNumber(width, column.width)) return std::nullopt;
        columns.push_back(column);
    }
    return columns;
}

}  // namespace tandel
