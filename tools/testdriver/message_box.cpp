// Reading a message box of the runtime: caption, text, icon and buttons.
#include "message_box.h"

#include "box_icon.h"
#include "window_queries.h"

namespace tandel::testdriver {
namespace {

constexpr int kMessageTextId = 0xFFFF;

}  // namespace

bool IsMessageBox(HWND dialog) { return GetDlgItem(dialog, kMessageTextId) != nullptr; }

MessageBoxContent ReadMessageBox(HWND box, const Deadline& deadline) {
    MessageBoxContent content;
    content.caption = WindowTextUtf8(box);
    content.text = WindowTextUtf8(GetDlgItem(box, kMessageTextId));
    content.icon = IdentifyBoxIcon(box, deadline);
    for (HWND button : VisibleChildrenOfClass(box, "Button")) content.buttons.push_back(GetDlgCtrlID(button));
    return content;
}

}  // namespace tandel::testdriver
