// Console text drawn into the window and its memory copy: a changed stretch of a row, text at
// a cell, the colours of the console's drawing contexts.
#pragma once

#include <cstdint>
#include <string_view>

namespace tandel {

// Columns from .. to − 1 of `row`, from the character buffer, in the current attribute and font.
void DrawConsoleRowRange(int32_t row, int32_t from, int32_t to);

// `text` at a cell clamped into the visible grid, drawn twice one pixel apart for weight.
void DrawTextAtCell(int32_t row, int32_t column, std::string_view text);

// The current attribute's text and background colours in both drawing contexts.
void ApplyConsoleColors();

}  // namespace tandel
