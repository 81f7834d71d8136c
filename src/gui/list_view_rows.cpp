// Rows of a list view as the program sees them.
#include "gui/list_view_rows.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "expr/runtime_settings.h"
#include "expr/separated_text.h"

namespace tandel {
namespace {

constexpr int32_t kCellCapacity = 32767;

void SetCellText(HWND listView, int32_t row, int32_t column, std::string_view text) {
    // The copy gives a writable, terminated buffer, because pszText needs char* and a string_view
    // need not end in a terminator.
    std::string copy(text);
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = copy.data();
    SendMessageA(listView, LVM_SETITEMTEXTA, WPARAM(row), LPARAM(&item));
}

// Columns are counted by asking for each until the list view has none more.
int32_t ListViewColumnCount(HWND listView) {
    LVCOLUMNA column{};
    // Only the width is requested; the query serves just to test whether the column exists.
    column.mask = LVCF_WIDTH;
    int32_t count = 0;
    while (SendMessageA(listView, LVM_GETCOLUMNA, WPARAM(count), LPARAM(&column))) ++count;
    return count;
}

}  // namespace

int32_t ListViewRowCount(HWND listView) { return int32_t(SendMessageA(listView, LVM_GETITEMCOUNT, 0, 0)); }

int32_t InsertListViewRow(HWND listView, int32_t index, std::string_view text) {
    const int32_t count = ListViewRowCount(listView);
    // The first field becomes the row's item text. Fields 1 onward go into the matching sub-item
    // columns.
    const std::vector<std::string_view> fields = SplitParts(text, gSettings.listDel);
    std::string first(fields.front());
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // An index outside 0..count appends. With 5 rows, index -1 or 9 becomes 5; index 2 inserts
    // before the present third row.
    item.iItem = index < 0 || index > count ? count : index;
    item.pszText = first.data();
    const int32_t row = int32_t(SendMessageA(listView, LVM_INSERTITEMA, 0, LPARAM(&item)));
    // A failed insertion returns -1 before any sub-item is written.
    if (row < 0) return -1;
    for (size_t column = 1; column < fields.size(); ++column) SetCellText(listView, row, int32_t(column), fields[column]);
    return row;
}

std::string ListViewCellText(HWND listView, int32_t row, int32_t column) {
    std::vector<char> buffer(kCellCapacity + 1, '\0');
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = kCellCapacity + 1;
    // The message returns the number of characters copied, so a failed or empty read gives "".
    const LRESULT length = SendMessageA(listView, LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&item));
    return std::string(buffer.data(), size_t(length > 0 ? length : 0));
}

std::string ListViewRowText(HWND listView, int32_t row) {
    const int32_t columns = ListViewColumnCount(listView);
    std::string text = ListViewCellText(listView, row, 0);
    // The cells are joined with gSettings.listDel, the same separator InsertListViewRow splits on.
    // With listDel ";", cells "a", "b" and "c" read as "a;b;c".
    for (int32_t column = 1; column < columns; ++column) {
        text += gSettings.listDel;
        text += ListViewCellText(listView, row, column);
    }
    return text;
}

}  // namespace tandel
