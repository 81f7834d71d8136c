// The sub-command group "TTRAYICON.". Every icon calls back with one message; its wParam names
// the icon and its lParam the mouse message, which the window procedures keep in the tray
// registers for MSG to read.
#include "gui/tray_icon_group.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "gui/event_recording.h"
#include "gui/event_registers.h"
#include "gui/function_results.h"
#include "gui/sub_command_groups.h"

namespace tandel {
namespace {

// The shell keeps at most 63 characters of a tip, whatever the record's size.
constexpr size_t kLongestTip = 63;

NOTIFYICONDATAA IconRecord(int32_t window, int32_t id) {
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V2_SIZE;
    record.hWnd = HandleOf<HWND>(window);
    record.uID = UINT(id);
    return record;
}

void PutTip(NOTIFYICONDATAA& record, const std::string& tip) {
    record.uFlags |= NIF_TIP;
    std::memcpy(record.szTip, tip.data(), std::min(tip.size(), kLongestTip));
}

void GiveNotifyResult(DWORD action, NOTIFYICONDATAA& record) {
    GiveIntegerResult(Shell_NotifyIconA(action, &record) ? 1 : 0);
}

// window, id, icon, tip text
void TrayAdd(const TParStack& context) {
    int32_t window = 0, id = 0, icon = 0;
    std::string tip;
    if (!ReadInteger(context, window) || !ReadInteger(context, id) || !ReadInteger(context, icon) || !ReadText(context, tip))
        return;
    NOTIFYICONDATAA record = IconRecord(window, id);
    record.uFlags = NIF_MESSAGE | NIF_ICON;
    record.uCallbackMessage = kTrayCallbackMessage;
    record.hIcon = HandleOf<HICON>(icon);
    PutTip(record, tip);
    GiveNotifyResult(NIM_ADD, record);
}

// window, id, icon
void TraySetIcon(const TParStack& context) {
    int32_t window = 0, id = 0, icon = 0;
    if (!ReadIntegers(context, {&window, &id, &icon}, ')')) return;
    NOTIFYICONDATAA record = IconRecord(window, id);
    record.uFlags = NIF_ICON;
    record.hIcon = HandleOf<HICON>(icon);
    GiveNotifyResult(NIM_MODIFY, record);
}

// window, id, tip text
void TraySetTip(const TParStack& context) {
    int32_t window = 0, id = 0;
    std::string tip;
    if (!ReadInteger(context, window) || !ReadInteger(context, id) || !ReadText(context, tip)) return;
    NOTIFYICONDATAA record = IconRecord(window, id);
    PutTip(record, tip);
    GiveNotifyResult(NIM_MODIFY, record);
}

// window, id
void TrayDelete(const TParStack& context) {
    int32_t window = 0, id = 0;
    if (!ReadIntegers(context, {&window, &id}, ')')) return;
    NOTIFYICONDATAA record = IconRecord(window, id);
    GiveNotifyResult(NIM_DELETE, record);
}

// id: the mouse message of the last tray event, when that came from this icon.
void TrayMessage(const TParStack& context) {
    int32_t id = 0;
    if (!ReadIntegers(context, {&id}, ')')) return;
    const bool fromThisIcon = gEvents.trayFlag && gEvents.trayIconId == id;
    GiveIntegerResult(fromThisIcon ? gEvents.trayMouseMessage : 0);
}

constexpr SubCommand kCommands[] = {
    {"ADD", TrayAdd},       {"SETICON", TraySetIcon}, {"SETTIP", TraySetTip},
    {"DELETE", TrayDelete}, {"MSG", TrayMessage},
};

void FuncTrayIcon(const TParStack& context, bool& handled) {
    handled = true;
    RunSubCommand("TTRAYICON.", kCommands, context);
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::TrayIcon, FuncTrayIcon},
};

}  // namespace

std::span<const FunctionBinding> TrayIconFunctionBindings() { return kFunctions; }

}  // namespace tandel
