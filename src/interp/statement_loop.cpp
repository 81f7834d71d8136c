// The statement loop: fetches each line, dispatches its token, pumps messages.
#include "interp/statement_loop.h"

#include <windows.h>

#include <string>

#include "gui/event_registers.h"
#include "gui/message_pump.h"
#include "gui/window_registers.h"
#include "interp/errors.h"
#include "interp/procedures.h"
#include "interp/program.h"
#include "interp/registers.h"
#include "interp/statement_dispatch.h"

namespace tandel {
namespace {

// Number of statements counted between message pumps unless pumpAlways is set.
constexpr uint8_t kPumpInterval = 20;
// Raised when the trace box is cancelled.
constexpr int32_t kCancelledByUser = 999;
// 255 is the default menu's item number; the loop turns it into 254 one statement after it
// appears.
constexpr int16_t kDefaultMenuItem = 255;
constexpr int16_t kDefaultMenuItemSeen = 254;

// Token 0 and comment lines are never announced.
bool IsAnnouncedToken(uint8_t token) {
    return token != 0 && token != TokenByte(StatementToken::Comment);
}

// The message box takes the focus and may cover the window, so the focus is saved and restored and
// the current window is repainted.
void AskTraceBox(const std::string& lineNumber) {
    HWND focus = GetFocus();
    const std::string text = "Line " + lineNumber + "!";
    if (MessageBoxA(gWindows.currentWindow, text.c_str(), "TRACE:", MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
        RaiseError(kCancelledByUser);
    if (gWindows.currentWindow) {
        InvalidateRect(gWindows.currentWindow, nullptr, FALSE);
        UpdateWindow(gWindows.currentWindow);
    }
    SetFocus(focus);
}

// With trace on, mode 1 writes to debug output and mode 0 asks through the box. Mode 2 writes to
// debug output with or without trace, and exactly once.
void AnnounceLine() {
    const std::string lineNumber = std::to_string(gInterpreter.currentLine);
    if (gInterpreter.trace) {
        if (gInterpreter.debugMode == 1) DebugOutput(lineNumber);
        if (gInterpreter.debugMode == 0) AskTraceBox(lineNumber);
    }
    if (gInterpreter.debugMode == 2) DebugOutput(lineNumber);
}

}  // namespace

// A lexicographic comparison: "" and " " give false, while "  " and "A" give true. A first byte
// below space gives false.
bool ArgumentPresent(std::string_view rest) { return rest > std::string_view(" "); }

void RunStatementLoop(TParStack& record, int32_t startIndex) {
    const StatementDispatch& statements = Statements();
    gInterpreter.currentLine = startIndex;
    gInterpreter.stop = false;
    uint8_t pumpCounter = 0;
    std::string descrambled;

    // The end is measured against the interpreter's lineCount register, not against the program
    // table.
    while (gInterpreter.currentLine < gInterpreter.lineCount && !gInterpreter.stop) {
        // A jump below the first line (a damaged target) starts over at line 1.
        if (gInterpreter.currentLine < 0) gInterpreter.currentLine = 0;
        // currentLine names the last line run, so a loop started at a header or label line first
        // runs the line after it.
        ++gInterpreter.currentLine;
        const std::string_view line = gProgram.ReadLine(gInterpreter.currentLine, descrambled);
        // An empty line is run as a comment.
        const uint8_t token = line.empty() ? TokenByte(StatementToken::Comment) : uint8_t(line[0]);
        gInterpreter.currentToken = token;
        gInterpreter.lineRest = line.size() < 2 ? std::string_view() : line.substr(1);
        // The default menu's command stays readable as 255 for one statement only.
        if (gEvents.menuItem == kDefaultMenuItem) gEvents.menuItem = kDefaultMenuItemSeen;

        if ((gInterpreter.trace || gInterpreter.debugMode == 2) && IsAnnouncedToken(token)) AnnounceLine();

        // Tokens without a handler are skipped.
        if (StatementHandler handler = statements[token]) handler(record);
        // Checked straight after the handler, so a nested run returns before pumping messages or
        // entering the error procedure.
        if (gInterpreter.leaveNestedRun) {
            gInterpreter.leaveNestedRun = false;
            return;
        }

        if (!gInterpreter.fastMode) {
            // The counter climbs from 0 to 20, so the 21st statement after a pump tries again.
            // RegularPumpDue can still decline, but the counter resets either way.
            if (pumpCounter >= kPumpInterval || gInterpreter.pumpAlways) {
                if (gInterpreter.pumpAlways || RegularPumpDue()) PumpMessages();
                pumpCounter = 0;
            } else {
                ++pumpCounter;
            }
        }
        // The error procedure is entered only after a statement, only when error handling is on
        // and an error is pending, and never while it already runs.
        if (!gErrors.inErrorProcedure && gErrors.onError && gErrors.pendingNumber > 0) EnterErrorProcedure(record);
    }
}

}  // namespace tandel
