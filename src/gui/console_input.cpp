// Reading from the console: key codes from the key queue and whole typed lines.
#include "gui/console_input.h"

#include <windows.h>

#include "gui/console_output.h"
#include "gui/console_state.h"
#include "gui/event_registers.h"
#include "gui/main_window.h"
#include "gui/message_pump.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

constexpr size_t kLongestLine = 32767;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEndOfFile = 26;
constexpr uint8_t kFirstCharacter = 32;
constexpr int kCaretHeight = 2;

// The caret under the cursor cell, shown only while input waits and the window has the focus.
class InputCaret {
public:
    ~InputCaret() { Hide(); }

    void Follow(bool focused) {
        if (focused && !gConsole.caretShown) Show();
        if (!focused) Hide();
    }

private:
    void Show() {
        if (!CreateCaret(gWindows.currentWindow, nullptr, gConsole.cellWidth, kCaretHeight)) return;
        SetCaretPos((gConsole.cursorColumn - gConsole.originColumn) * gConsole.cellWidth,
                    (gConsole.cursorRow - gConsole.originRow) * gConsole.cellHeight + gConsole.cellAscent);
        ShowCaret(gWindows.currentWindow);
        gConsole.caretShown = true;
    }
    void Hide() {
        if (!gConsole.caretShown) return;
        DestroyCaret();
        gConsole.caretShown = false;
    }
};

}  // namespace

uint8_t ReadConsoleKey() {
    if (gEvents.keys.Empty()) {
        InputCaret caret;
        while (gEvents.keys.Empty()) {
            caret.Follow(gConsole.focused);
            PumpMessages();
            // Waiting idles instead of spinning on an empty queue.
            if (gEvents.keys.Empty()) Sleep(1);
        }
    }
    return gEvents.keys.TakeFirst();
}

std::string ReadConsoleLine() {
    // Keys reach the queue only through the main window.
    EnsureMainWindow();
    std::string line;
    for (;;) {
        const uint8_t code = ReadConsoleKey();
        if (code == kEnter || (code == kEndOfFile && gEvents.keys.endOfFileCheck)) return line;
        if (code == kBackspace) {
            if (line.empty()) continue;
            line.pop_back();
            WriteConsoleCharacters("\b");
        } else if (code >= kFirstCharacter && line.size() < kLongestLine - 2) {
            line += char(code);
            WriteConsoleCharacters(std::string_view(line).substr(line.size() - 1));
        }
    }
}

}  // namespace tandel
