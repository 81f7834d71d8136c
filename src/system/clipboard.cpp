// The clipboard's text: reading it, clearing the clipboard and appending text to it.
#include "system/clipboard.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/window_registers.h"
#include "system/handles.h"

namespace tandel {
namespace {

// Opened for the main window and closed again when the owner goes.
class OpenedClipboard {
public:
    OpenedClipboard() : open_(OpenClipboard(gWindows.createdMainWindow)) {}
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// Reads the CF_TEXT data of the opened clipboard.
std::string OpenedClipboardText() {
    std::string text;
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text.assign(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    return text;
}

// Hands `size` bytes to the opened clipboard as `format`; the clipboard owns them on success.
void SetClipboardBytes(UINT format, const void* bytes, size_t size) {
    UniqueGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size));
    if (!memory) return;
    void* target = GlobalLock(memory.Get());
    if (!target) return;
    std::memcpy(target, bytes, size);
    GlobalUnlock(memory.Get());
    if (SetClipboardData(format, memory.Get())) memory.Release();
}

// The three text formats carry the same text. Setting only CF_TEXT without emptying the
// clipboard would leave the old Unicode and OEM texts, which most programs paste.
void SetClipboardTexts(const std::string& text) {
    SetClipboardBytes(CF_TEXT, text.c_str(), text.size() + 1);
    std::string oem(text.size() + 1, '\0');
    CharToOemBuffA(text.c_str(), oem.data(), DWORD(oem.size()));
    SetClipboardBytes(CF_OEMTEXT, oem.c_str(), oem.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, text.c_str(), int(text.size() + 1), nullptr, 0);
    std::wstring unicode(size_t(units > 0 ? units : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), int(text.size() + 1), unicode.data(), units);
    SetClipboardBytes(CF_UNICODETEXT, unicode.c_str(), unicode.size() * sizeof(wchar_t));
}

// Token 246. Nothing happens when the clipboard cannot be opened.
void StmtClearClipboard(TParStack&) {
    if (const OpenedClipboard clipboard; clipboard) EmptyClipboard();
}

// Token 247: text. Appended to the clipboard's text; data in other formats stays.
void StmtAddClipboardText(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    if (gResult.failed) return;
    const std::string added = gResult.Text();
    const OpenedClipboard clipboard;
    if (!clipboard) return;
    const std::string present = IsClipboardFormatAvailable(CF_OEMTEXT) ? OpenedClipboardText() : std::string();
    SetClipboardTexts(present + added);
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::ClearClipboard, StmtClearClipboard},
    {StatementToken::AddClipboardText, StmtAddClipboardText},
};

}  // namespace

std::string ClipboardText() {
    if (!IsClipboardFormatAvailable(CF_TEXT)) return {};
    const OpenedClipboard clipboard;
    return clipboard ? OpenedClipboardText() : std::string();
}

std::span<const StatementBinding> ClipboardStatementBindings() { return kBindings; }

}  // namespace tandel
