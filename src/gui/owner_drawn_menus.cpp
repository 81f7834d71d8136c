// Owner-drawn menu items: measured and painted by the runtime's window procedures.
#include "gui/owner_drawn_menus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "expr/runtime_settings.h"
#include "gui/menus.h"
#include "system/handles.h"

namespace tandel {
namespace {

// This margin is added to the measured width and taken off the right side of the text area,
// leaving room for the right-aligned part.
constexpr int kTextMargin = 20;
constexpr int kSeparatorEndGap = 5;
constexpr const char* kSeparatorText = "-";

// itemData is the item's index in gMenus.ownerDrawn. An index out of range yields null, the
// measure and draw calls return false, and the default procedure handles the item.
const OwnerDrawnMenuItem* ItemOf(ULONG_PTR data) {
    return data < gMenus.ownerDrawn.size() ? &gMenus.ownerDrawn[data] : nullptr;
}

// Only spaces are removed: "  Open  " becomes "Open", and a text of spaces alone becomes empty.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The window's DC with the system's menu font selected, released together.
class MenuFontDc {
public:
    explicit MenuFontDc(HWND window) : window_(window), dc_(GetDC(window)) {
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof metrics;
        // If the metrics cannot be read, no font is created, nothing is selected and the DC keeps
        // its current font.
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            font_.Reset(CreateFontIndirectA(&metrics.lfMenuFont));
        previous_ = font_ ? SelectObject(dc_, font_.Get()) : nullptr;
    }
    ~MenuFontDc() {
        // The destructor body restores the previous font before the members are destroyed, so
        // font_ is deleted only after it is no longer selected.
        if (previous_) SelectObject(dc_, previous_);
        ReleaseDC(window_, dc_);
    }
    MenuFontDc(const MenuFontDc&) = delete;
    MenuFontDc& operator=(const MenuFontDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    UniqueFont font_;
    HGDIOBJ previous_ = nullptr;
};

// -1 stands for the system menu colour. Any other value is used as a COLORREF as it is.
COLORREF SettingColor(int32_t setting) { return setting == -1 ? GetSysColor(COLOR_MENU) : COLORREF(setting); }

void Fill(HDC dc, RECT rect, COLORREF color) {
    const UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.Get());
}

void DrawBackground(const DRAWITEMSTRUCT& draw, int column, bool selected) {
    if (selected) return Fill(draw.hDC, draw.rcItem, GetSysColor(COLOR_HIGHLIGHT));
    // An unselected item gets the border colour across the whole rectangle, then the background
    // colour from column-1 onward. With rcItem.left 0 and a column of 26, the first 25 pixels keep
    // the border colour.
    Fill(draw.hDC, draw.rcItem, SettingColor(gSettings.menuBorderCol));
    RECT textPart = draw.rcItem;
    textPart.left += column - 1;
    Fill(draw.hDC, textPart, SettingColor(gSettings.menuBackCol));
}

void DrawSeparator(const DRAWITEMSTRUCT& draw, int column) {
    const RECT& item = draw.rcItem;
    // The line is drawn across the vertical middle, from the end of the icon column to five pixels
    // short of the right edge.
    const int y = (item.top + item.bottom) / 2;
    const UniquePen pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_MENUTEXT)));
    const HGDIOBJ previous = SelectObject(draw.hDC, pen.Get());
    MoveToEx(draw.hDC, item.left + column, y, nullptr);
    LineTo(draw.hDC, item.right - kSeparatorEndGap, y);
    SelectObject(draw.hDC, previous);
}

// A tab splits the text into a left part and a right-aligned part.
void DrawItemText(const DRAWITEMSTRUCT& draw, const std::string& text, int column) {
    RECT area = draw.rcItem;
    area.left += column;
    area.top += 2;
    area.right -= kTextMargin;
    // Vertical centring needs DT_SINGLELINE and is used only when menuIconSize is zero or more.
    const UINT vertical = gSettings.menuIconSize >= 0 ? DT_VCENTER | DT_SINGLELINE : 0;
    const size_t tab = text.find('\t');
    SetBkMode(draw.hDC, TRANSPARENT);
    // For "Open\tCtrl+O", the tab is at 4, so "Open" is drawn left and "Ctrl+O" right. Without a
    // tab, npos gives the full length.
    DrawTextA(draw.hDC, text.c_str(), int(std::min(tab, text.size())), &area, DT_LEFT | vertical);
    if (tab != std::string::npos)
        DrawTextA(draw.hDC, text.c_str() + tab + 1, int(text.size() - tab - 1), &area, DT_RIGHT | vertical);
}

void DrawIcon(const DRAWITEMSTRUCT& draw, HICON icon, int column, bool grayed) {
    // The icon fills the column less two pixels, placed one pixel below the item's top.
    const int size = column - 2;
    const int x = draw.rcItem.left, y = draw.rcItem.top + 1;
    if (!grayed) {
        DrawIconEx(draw.hDC, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
        return;
    }
    // A grayed item draws a monochrome copy. If copying fails, the original icon is drawn instead,
    // and only a successful copy is destroyed.
    const HICON copy = HICON(CopyImage(icon, IMAGE_ICON, size, size, LR_MONOCHROME));
    DrawIconEx(draw.hDC, x, y, copy ? copy : icon, size, size, 0, nullptr, DI_NORMAL);
    if (copy) DestroyIcon(copy);
}

void DrawCheckMark(const DRAWITEMSTRUCT& draw, int column, bool selected, bool withIcon) {
    // Highlighted text colour is used only for a selected item without an icon.
    const COLORREF color = GetSysColor(selected && !withIcon ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    const UniquePen pen(CreatePen(PS_SOLID, 2, color));
    const HGDIOBJ previous = SelectObject(draw.hDC, pen.Get());
    const auto corners = CheckMarkCorners(draw.rcItem, column);
    Polyline(draw.hDC, corners.data(), int(corners.size()));
    SelectObject(draw.hDC, previous);
}

}  // namespace

SIZE OwnerDrawnItemSize(SIZE text, int iconSize, bool separator) {
    LONG height = text.cy;
    // With a text 80 by 16 and an icon size of 24, the height becomes 21, giving a size of 121 by
    // 25. A separator halves the height to 12, and a negative icon size is ignored.
    if (iconSize >= 0 && height < iconSize - 3) height = iconSize - 3;
    SIZE size{text.cx + height + kTextMargin, height + 4};
    if (separator) size.cy /= 2;
    return size;
}

std::array<POINT, 3> CheckMarkCorners(const RECT& item, int columnWidth) {
    // The corners lie on a 16-unit grid scaled to the column less two pixels. A column of 18 gives
    // one pixel per unit: (4,9), (6,12) and (12,6) from the item's top-left corner.
    const double unit = (columnWidth - 2) / 16.0;
    const auto at = [&](double x, double y) {
        return POINT{item.left + LONG(std::lround(x * unit)), item.top + LONG(std::lround(y * unit))};
    };
    return {at(4, 9), at(6, 12), at(12, 6)};
}

bool MeasureOwnerDrawnMenuItem(HWND window, LPARAM lParam) {
    auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    if (measure.CtlType != ODT_MENU) return false;
    const OwnerDrawnMenuItem* item = ItemOf(measure.itemData);
    if (!item) return false;
    const std::string text = Trimmed(item->text);
    SIZE extent{};
    const MenuFontDc dc(window);
    // The extent is taken with the system menu font, on the trimmed text.
    GetTextExtentPoint32A(dc.Get(), text.c_str(), int(text.size()), &extent);
    const SIZE size = OwnerDrawnItemSize(extent, gSettings.menuIconSize, text == kSeparatorText);
    measure.itemWidth = UINT(size.cx);
    measure.itemHeight = UINT(size.cy);
    return true;
}

bool DrawOwnerDrawnMenuItem(LPARAM lParam) {
    const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (draw.CtlType != ODT_MENU) return false;
    const OwnerDrawnMenuItem* item = ItemOf(draw.itemData);
    if (!item) return false;
    const bool separator = item->text == kSeparatorText;
    const bool selected = draw.itemState & ODS_SELECTED;
    const bool grayed = draw.itemState & ODS_GRAYED;
    // The icon column is the item height plus one. For a 25-pixel item it is 26, while a 12-pixel
    // separator gets 13 doubled to 26.
    int column = draw.rcItem.bottom - draw.rcItem.top + 1;
    if (separator) column *= 2;
    DrawBackground(draw, column, selected);
    // The text colour is set before any text is drawn. Grayed takes precedence over selected.
    SetTextColor(draw.hDC, GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    if (separator) DrawSeparator(draw, column);
    else DrawItemText(draw, item->text, column);
    // The icon and then the check mark are drawn after the text, so the check mark lies over the
    // icon.
    if (item->icon) DrawIcon(draw, item->icon, column, grayed);
    if (draw.itemState & ODS_CHECKED) DrawCheckMark(draw, column, selected, item->icon != nullptr);
    // TRUE tells the procedure the item was drawn, so no default drawing follows.
    return true;
}

}  // namespace tandel
