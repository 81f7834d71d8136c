// Rows of a list view as the program sees them: one text a row, its columns joined with the
// list delimiter ("LISTDEL").
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tandel {

// Inserts a row at `index` (the row count when -1 or past the end) and fills its columns
// from the text split at the list delimiter. The new row's index, or -1.
int32_t InsertListViewRow(HWND listView, int32_t index, std::string_view text);

// The text of one column of a row, up to 32767 characters.
std::string ListViewCellText(HWND listView, int32_t row, int32_t column);

// The texts of all columns of a row, joined with the list delimiter.
std::string ListViewRowText(HWND listView, int32_t row);

int32_t ListViewRowCount(HWND listView);

}  // namespace tandel
