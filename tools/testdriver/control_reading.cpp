// The `control:` line of a control of the runtime.
#include "control_reading.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "transcript.h"
#include "window_queries.h"

namespace tandel::testdriver {
namespace {

// Testing style & DTS_TIMEFORMAT would also be true for DTS_UPDOWN alone, because DTS_TIMEFORMAT
// includes the DTS_UPDOWN bit. Only this extra bit tells the two apart.
constexpr LONG kTimeFormatBit = 0x8;  // the bit DTS_TIMEFORMAT adds to DTS_UPDOWN

std::string Hex(DWORD value) {
    char text[16];
    // Gives ten characters, for example 0x50010000; with the terminator they fit the 16-byte
    // buffer.
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

std::string Joined(const std::vector<std::string>& parts, char separator) {
    std::string text;
    // The separator goes only between parts: {"a","b","c"} with '|' gives "a|b|c", and an empty
    // list gives "".
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? std::string(1, separator) : "") + parts[i];
    return text;
}

std::string ItemsField(const std::vector<std::string>& items) { return " items=[" + Joined(items, '|') + "]"; }

int Count(HWND control, UINT message) { return int(SendWithTimeout(control, message, 0, 0)); }

// List and combo boxes give their item texts through messages the system carries between processes.
std::string StringItem(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    // The length message counts characters without the terminator, so one more is allocated for
    // it. The text message returns the number of characters copied, and the string is shrunk to
    // that count.
    std::wstring text(size_t(SendWithTimeout(control, lengthMessage, WPARAM(index), 0)) + 1, L'\0');
    text.resize(size_t(SendWithTimeout(control, textMessage, WPARAM(index), LPARAM(text.data()))));
    return Utf8FromWide(text);
}

std::vector<std::string> StringItems(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage) {
    std::vector<std::string> items;
    const int count = Count(control, countMessage);
    for (int i = 0; i < count; ++i) items.push_back(StringItem(control, lengthMessage, textMessage, i));
    return items;
}

std::string ListBoxFields(HWND list) {
    const std::vector<std::string> items = StringItems(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
    std::vector<std::string> selected;
    for (size_t i = 0; i < items.size(); ++i)
        if (SendWithTimeout(list, LB_GETSEL, WPARAM(i), 0) > 0) selected.push_back(std::to_string(i));
    return ItemsField(items) + " selected=[" + Joined(selected, ',') + "]";
}

std::string ComboBoxFields(HWND box) {
    return ItemsField(StringItems(box, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT)) +
           " selected=" + std::to_string(int(SendWithTimeout(box, CB_GETCURSEL, 0, 0)));
}

std::string ListViewCell(HWND view, int row, int column, RemoteBuffer& buffer) {
    buffer.ClearText();
    LVITEMA item{};
    item.iSubItem = column;
    // The record points into the runtime-side buffer, because the list view writes the text in its
    // own process. TextWritten then reads it back at kTextOffset.
    item.pszText = reinterpret_cast<char*>(buffer.Remote(RemoteBuffer::kTextOffset));
    item.cchTextMax = int(RemoteBuffer::kTextSize);
    buffer.SendRecord(view, LVM_GETITEMTEXTA, WPARAM(row), item);
    return buffer.TextWritten();
}

// Each column as title,format,width; the format is the alignment (0 left, 1 right, 2 centred).
std::vector<std::string> ListViewColumns(HWND view, RemoteBuffer& buffer) {
    std::vector<std::string> columns;
    for (int index = 0;; ++index) {
        buffer.ClearText();
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.pszText = reinterpret_cast<char*>(buffer.Remote(RemoteBuffer::kTextOffset));
        column.cchTextMax = int(RemoteBuffer::kTextSize);
        // LVM_GETCOLUMNA fails once the index passes the last column, which ends the loop.
        // Right-aligned "Size" 80 pixels wide gives "Size,1,80".
        if (!buffer.SendRecord(view, LVM_GETCOLUMNA, WPARAM(index), column)) return columns;
        columns.push_back(buffer.TextWritten() + "," + std::to_string(column.fmt & LVCFMT_JUSTIFYMASK) + "," +
                          std::to_string(column.cx));
    }
}

std::string ListViewFields(HWND view, RemoteBuffer& buffer) {
    const std::vector<std::string> columns = ListViewColumns(view, buffer);
    std::vector<std::string> rows;
    const int count = Count(view, LVM_GETITEMCOUNT);
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        // A list view without columns, as in icon or list mode, still gets column 0 read for each
        // row.
        for (size_t column = 0; column < std::max<size_t>(columns.size(), 1); ++column)
            cells.push_back(ListViewCell(view, row, int(column), buffer));
        rows.push_back(Joined(cells, ','));
    }
    // Starting from -1 returns the first selected row, or -1 when none is selected.
    const int selected = int(SendWithTimeout(view, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    return " columns=[" + Joined(columns, '|') + "]" + ItemsField(rows) + " selected=" + std::to_string(selected);
}

std::vector<std::string> TabTexts(HWND tabs, RemoteBuffer& buffer) {
    std::vector<std::string> items;
    const int count = Count(tabs, TCM_GETITEMCOUNT);
    for (int i = 0; i < count; ++i) {
        buffer.ClearText();
        TCITEMA tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = reinterpret_cast<char*>(buffer.Remote(RemoteBuffer::kTextOffset));
        tab.cchTextMax = int(RemoteBuffer::kTextSize);
        buffer.SendRecord(tabs, TCM_GETITEMA, WPARAM(i), tab);
        items.push_back(buffer.TextWritten());
    }
    return items;
}

std::string TabFields(HWND tabs, RemoteBuffer& buffer) {
    return ItemsField(TabTexts(tabs, buffer)) +
           " selected=" + std::to_string(int(SendWithTimeout(tabs, TCM_GETCURSEL, 0, 0)));
}

std::string UpDownFields(HWND upDown) {
    const LRESULT range = SendWithTimeout(upDown, UDM_GETRANGE, 0, 0);
    const LRESULT position = SendWithTimeout(upDown, UDM_GETPOS, 0, 0);
    // UDM_GETRANGE packs the maximum in the low word and the minimum in the high word, so the high
    // word is printed first. The int16_t casts keep negative limits: a range of -5 to 5 has a high
    // word of 0xFFFB, which prints as -5.
    return " range=" + std::to_string(int16_t(HIWORD(range))) + ".." + std::to_string(int16_t(LOWORD(range))) +
           " position=" + std::to_string(int16_t(LOWORD(position)));
}

// What the picker shows: the time of a time picker, else the date.
std::string DateTimeFields(HWND picker, RemoteBuffer& buffer) {
    SYSTEMTIME time{};
    // Anything but GDT_VALID, such as GDT_NONE for an unchecked DTS_SHOWNONE picker, is reported
    // as no date.
    if (buffer.SendRecord(picker, DTM_GETSYSTEMTIME, 0, time) != GDT_VALID) return " date=none";
    char text[32];
    if (GetWindowLongW(picker, GWL_STYLE) & kTimeFormatBit) {
        std::snprintf(text, sizeof text, " time=%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
    } else {
        std::snprintf(text, sizeof text, " date=%04u-%02u-%02u", time.wYear, time.wMonth, time.wDay);
    }
    return text;
}

std::string StatusFields(HWND status, RemoteBuffer& buffer) {
    std::vector<int> edges(256);
    // Called with wParam 0, SB_GETPARTS only returns the number of parts.
    const int parts = int(SendWithTimeout(status, SB_GETPARTS, 0, 0));
    std::vector<std::string> texts, rightEdges;
    if (parts > 0 && size_t(parts) <= edges.size()) {
        std::memcpy(buffer.Local(), edges.data(), sizeof(int) * size_t(parts));
        // The second call fills the runtime-side buffer with each part's right edge, in client
        // coordinates. A last part that reaches the window's edge reports -1.
        SendWithTimeout(status, SB_GETPARTS, WPARAM(parts), buffer.RemoteParam());
        std::memcpy(edges.data(), buffer.Local(), sizeof(int) * size_t(parts));
    }
    for (int part = 0; part < parts; ++part) {
        buffer.ClearText();
        SendWithTimeout(status, SB_GETTEXTA, WPARAM(part), buffer.RemoteParam(RemoteBuffer::kTextOffset));
        texts.push_back(buffer.TextWritten());
        rightEdges.push_back(std::to_string(edges[size_t(part)]));
    }
    return " parts=[" + Joined(rightEdges, ',') + "]" + ItemsField(texts);
}

// A button's state as words: checked, disabled, hidden, pressed, or enabled when none applies.
std::string ButtonState(BYTE state) {
    std::vector<std::string> words;
    if (state & TBSTATE_CHECKED) words.push_back("checked");
    // TBSTATE_ENABLED is the only flag read in reverse. For example, checked but not enabled gives
    // "checked,disabled", and a state of just TBSTATE_ENABLED gives "enabled".
    if (!(state & TBSTATE_ENABLED)) words.push_back("disabled");
    if (state & TBSTATE_HIDDEN) words.push_back("hidden");
    if (state & TBSTATE_PRESSED) words.push_back("pressed");
    return words.empty() ? "enabled" : Joined(words, ',');
}

// The buttons' command ids, which the program chose, and their states.
std::string ToolbarFields(HWND toolbar, RemoteBuffer& buffer) {
    std::vector<std::string> commands, states;
    const int count = Count(toolbar, TB_BUTTONCOUNT);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        // SendRecord brings the filled TBBUTTON back, so idCommand and fsState are read from the
        // local copy.
        buffer.SendRecord(toolbar, TB_GETBUTTON, WPARAM(i), button);
        commands.push_back(std::to_string(button.idCommand));
        states.push_back(ButtonState(button.fsState));
    }
    return ItemsField(commands) + " states=[" + Joined(states, '|') + "]";
}

std::string ScrollBarFields(HWND bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    // GetScrollInfo is a direct call rather than a message carrying a pointer, so the remote
    // buffer is not needed.
    GetScrollInfo(bar, SB_CTL, &info);
    return " range=" + std::to_string(info.nMin) + ".." + std::to_string(info.nMax) +
           " position=" + std::to_string(info.nPos);
}

// The texts of the tools.
std::string TooltipFields(HWND tooltip, RemoteBuffer& buffer) {
    std::vector<std::string> texts;
    const int count = Count(tooltip, TTM_GETTOOLCOUNT);
    for (int i = 0; i < count; ++i) {
        buffer.ClearText();
        TTTOOLINFOA tool{};
        // The version-1 size keeps the record to the oldest layout, which every version of the
        // control accepts. TTM_ENUMTOOLSA copies the i-th tool's text to lpszText.
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.lpszText = reinterpret_cast<char*>(buffer.Remote(RemoteBuffer::kTextOffset));
        buffer.SendRecord(tooltip, TTM_ENUMTOOLSA, WPARAM(i), tool);
        texts.push_back(buffer.TextWritten());
    }
    return ItemsField(texts);
}

std::string TreeItemText(HWND tree, HTREEITEM item, RemoteBuffer& buffer) {
    buffer.ClearText();
    TVITEMA record{};
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = reinterpret_cast<char*>(buffer.Remote(RemoteBuffer::kTextOffset));
    record.cchTextMax = int(RemoteBuffer::kTextSize);
    buffer.SendRecord(tree, TVM_GETITEMA, 0, record);
    return buffer.TextWritten();
}

HTREEITEM NextTreeItem(HWND tree, HTREEITEM item, WPARAM relation) {
    return HTREEITEM(SendWithTimeout(tree, TVM_GETNEXTITEM, relation, LPARAM(item)));
}

void CollectTreeItems(HWND tree, HTREEITEM first, std::vector<HTREEITEM>& items) {
    // The walk is depth-first with each item before its children, and recursion goes as deep as
    // the tree. a{b{c}|d}|e gives a, b, c, d, e.
    for (HTREEITEM item = first; item; item = NextTreeItem(tree, item, TVGN_NEXT)) {
        items.push_back(item);
        CollectTreeItems(tree, NextTreeItem(tree, item, TVGN_CHILD), items);
    }
}

// The items from `first` on with their children in braces behind each: a{b{c}|d}|e.
std::string NestedTreeItems(HWND tree, HTREEITEM first, RemoteBuffer& buffer) {
    std::vector<std::string> texts;
    for (HTREEITEM item = first; item; item = NextTreeItem(tree, item, TVGN_NEXT)) {
        std::string text = TreeItemText(tree, item, buffer);
        if (const HTREEITEM child = NextTreeItem(tree, item, TVGN_CHILD)) {
            text += '{';
            // Texts are joined as they are, so an item text holding '|', '{' or '}' reads the same
            // as the structure marks.
            text += NestedTreeItems(tree, child, buffer);
            text += '}';
        }
        texts.push_back(std::move(text));
    }
    return Joined(texts, '|');
}

std::string TreeFields(HWND tree, RemoteBuffer& buffer) {
    // TVGN_CARET gives the selected item, or null when none is selected; null yields empty
    // brackets.
    const HTREEITEM selected = NextTreeItem(tree, nullptr, TVGN_CARET);
    return " items=[" + NestedTreeItems(tree, NextTreeItem(tree, nullptr, TVGN_ROOT), buffer) + "] selected=[" +
           (selected ? TreeItemText(tree, selected, buffer) : "") + "]";
}

std::string KindFields(HWND control, RemoteBuffer& buffer) {
    // The first five kinds answer with values or with messages the system marshals, so they need
    // no buffer in the runtime.
    if (IsClass(control, "Button")) return " check=" + std::to_string(int(SendWithTimeout(control, BM_GETCHECK, 0, 0)));
    if (IsClass(control, "ListBox")) return ListBoxFields(control);
    if (IsClass(control, "ComboBox")) return ComboBoxFields(control);
    if (IsClass(control, "ScrollBar")) return ScrollBarFields(control);
    if (IsClass(control, UPDOWN_CLASSA)) return UpDownFields(control);
    // The rest carry pointers into the runtime's memory.
    if (!buffer.Attach()) return " (unreadable)";
    if (IsClass(control, WC_LISTVIEWA)) return ListViewFields(control, buffer);
    if (IsClass(control, WC_TABCONTROLA)) return TabFields(control, buffer);
    if (IsClass(control, WC_TREEVIEWA)) return TreeFields(control, buffer);
    if (IsClass(control, DATETIMEPICK_CLASSA)) return DateTimeFields(control, buffer);
    if (IsClass(control, STATUSCLASSNAMEA)) return StatusFields(control, buffer);
    if (IsClass(control, TOOLBARCLASSNAMEA)) return ToolbarFields(control, buffer);
    if (IsClass(control, TOOLTIPS_CLASSA)) return TooltipFields(control, buffer);
    return "";
}

}  // namespace

std::vector<HTREEITEM> TreeItems(HWND tree) {
    std::vector<HTREEITEM> items;
    CollectTreeItems(tree, NextTreeItem(tree, nullptr, TVGN_ROOT), items);
    return items;
}

bool IsClass(HWND window, const char* className) {
    // The whole class name must match, compared without regard to case.
    return lstrcmpiA(ClassNameOf(window).c_str(), className) == 0;
}

std::vector<std::string> ItemTexts(HWND control, RemoteBuffer& buffer) {
    if (IsClass(control, "ListBox")) return StringItems(control, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
    if (IsClass(control, "ComboBox")) return StringItems(control, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
    // Without the buffer, tab, tree and list views give no items, so ItemIndex then finds nothing.
    if (!buffer.Attach()) return {};
    if (IsClass(control, WC_TABCONTROLA)) return TabTexts(control, buffer);
    std::vector<std::string> items;
    if (IsClass(control, WC_TREEVIEWA)) {
        for (HTREEITEM item : TreeItems(control)) items.push_back(TreeItemText(control, item, buffer));
        return items;
    }
    if (!IsClass(control, WC_LISTVIEWA)) return items;
    const int count = Count(control, LVM_GETITEMCOUNT);
    for (int row = 0; row < count; ++row) items.push_back(ListViewCell(control, row, 0, buffer));
    return items;
}

std::string ControlText(HWND control) {
    std::wstring text(size_t(SendWithTimeout(control, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    // WM_GETTEXT's wParam counts the terminator and its result does not. A length of 5 gives a
    // buffer of 6, which is then cut to 5.
    text.resize(size_t(SendWithTimeout(control, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()))));
    return Utf8FromWide(text);
}

std::string DescribeControl(HWND control, RemoteBuffer& buffer) {
    // For example: Button id=1 style=0x50010000 text=[OK] check=0.
    return ClassNameOf(control) + " id=" + std::to_string(GetWindowLongW(control, GWL_ID)) +
           " style=" + Hex(DWORD(GetWindowLongW(control, GWL_STYLE))) + " text=[" + ControlText(control) + "]" +
           KindFields(control, buffer);
}

}  // namespace tandel::testdriver
