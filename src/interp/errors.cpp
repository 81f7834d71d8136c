// Raising problems by number and reporting them as ERRORLEVEL decides.
#include "interp/errors.h"

#include <windows.h>

#include <cstdio>

#include "gui/window_registers.h"
#include "interp/messages.h"
#include "interp/registers.h"
#include "interp/shutdown.h"

namespace tandel {

ErrorState gErrors;

namespace {

enum class Severity { Error, Warning, Note };

constexpr int32_t kCancelledByUser = 999;
constexpr int32_t kNoteCaption = 805;

std::string LineBoxText() {
    char text[32];
    // The line number is padded to six places. It becomes the message box's body, while the
    // message text serves as its caption.
    std::snprintf(text, sizeof text, "Zeile %6ld!", long(gInterpreter.currentLine));
    return text;
}

void MakeMousePointerVisible() {
    // ShowCursor returns the display counter, and the pointer is shown only once that counter
    // reaches 0, so the loop calls it until then.
    while (ShowCursor(TRUE) < 0) {
    }
}

void RefreshMainWindow() {
    if (!gWindows.currentWindow) return;
    InvalidateRect(gWindows.currentWindow, nullptr, FALSE);
    UpdateWindow(gWindows.currentWindow);
}

// Shows the pending number, which is the first problem recorded, not necessarily the one being
// reported now. Errors separate the number from the text with ':', warnings with a tab.
std::string ReportLine(const char* kind, char separator, const std::string& text) {
    return std::string(kind) + "\t" + std::to_string(gInterpreter.currentLine) + "\t" +
           std::to_string(gErrors.pendingNumber) + separator + text;
}

std::string DatedLogLine(std::string_view line) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    // Stamp format is day.month.year - hour:minute - ahead of the line.
    std::snprintf(stamp, sizeof stamp, "%02u.%02u.%04u - %02u:%02u - ", now.wDay, now.wMonth, now.wYear,
                  now.wHour, now.wMinute);
    return stamp + std::string(line);
}

void WriteReportLine(std::string line) {
    // Kept in reportText, then sent to the debugger output and, with a date stamp, to the log
    // file.
    gErrors.reportText = std::move(line);
    DebugOutput(gErrors.reportText);
    AppendLogLine(DatedLogLine(gErrors.reportText));
}

[[noreturn]] void EndAfterFatalReport() {
    gInterpreter.exitCode = 2;
    RunShutdownSteps();
    EndProcess(2);
}

void ErrorReport(const std::string& text) {
    MakeMousePointerVisible();
    gErrors.lastReportKind = 2;
    WriteReportLine(ReportLine("ERROR:", ':', text));
    // ERRORLEVEL -1 only logs, and the program goes on. Any other level shows the box and then
    // ends the process with exit code 2, so the call never returns.
    if (gErrors.errorLevel == -1) return;
    MessageBoxA(gWindows.currentWindow, LineBoxText().c_str(), text.c_str(), MB_ICONERROR | MB_OK);
    EndAfterFatalReport();
}

void WarningReport(const std::string& text) {
    gErrors.lastReportKind = 1;
    // ERRORLEVEL 2 turns every warning and note into a fatal error.
    if (gErrors.errorLevel == 2) return ErrorReport(text);
    WriteReportLine(ReportLine("WARN:", '\t', text));
    // Only ERRORLEVEL 1 shows a box. At other levels the warning is only logged, and the pending
    // number stays set.
    if (gErrors.errorLevel != 1) return;
    const int answer = MessageBoxA(gWindows.currentWindow, LineBoxText().c_str(), text.c_str(),
                                   MB_ICONWARNING | MB_OKCANCEL);
    // Cancel raises 999 as an error, which at level 1 ends the program.
    if (answer == IDCANCEL) RaiseError(kCancelledByUser);
    RefreshMainWindow();
    gErrors.pendingNumber = 0;
}

// Notes are never logged; they only show a box at level 1.
void NoteReport(const std::string& text) {
    gErrors.lastReportKind = 1;
    if (gErrors.errorLevel == 2) return ErrorReport(text);
    if (gErrors.errorLevel != 1) return;
    MessageBoxA(gWindows.currentWindow, text.c_str(), MessageText(kNoteCaption).c_str(), MB_ICONWARNING | MB_OK);
    RefreshMainWindow();
    gErrors.pendingNumber = 0;
}

void Raise(Severity severity, int32_t number, std::string_view argument) {
    // The pending fields hold only the first problem until a warning or note box clears
    // pendingNumber; later raises leave them as they are.
    if (gErrors.pendingNumber == 0) {
        gErrors.pendingNumber = number;
        gErrors.pendingLine = gInterpreter.currentLine;
        gErrors.pendingText = argument;
        gErrors.pendingFile.clear();
    }
    // At ERRORLEVEL -2 or below a problem is recorded but never reported.
    if (gErrors.errorLevel <= -2) return;
    // The argument follows the numbered message text directly, with no separator.
    const std::string text = MessageText(number) + std::string(argument);
    switch (severity) {
        case Severity::Error: return ErrorReport(text);
        case Severity::Warning: return WarningReport(text);
        case Severity::Note: return NoteReport(text);
    }
}

}  // namespace

void RaiseError(int32_t number, std::string_view argument) { Raise(Severity::Error, number, argument); }
void RaiseWarning(int32_t number, std::string_view argument) { Raise(Severity::Warning, number, argument); }
void RaiseNote(int32_t number, std::string_view argument) { Raise(Severity::Note, number, argument); }

void DebugOutput(std::string_view line) { OutputDebugStringA(std::string(line).c_str()); }

void AppendLogLine(std::string_view line) {
    if (gErrors.logFile.empty()) return;
    // The file is opened and closed for each line. Binary append mode does no newline translation,
    // so the line ends with an explicit "\r\n".
    FILE* log = std::fopen(gErrors.logFile.c_str(), "ab");
    if (!log) return;
    std::fwrite(line.data(), 1, line.size(), log);
    std::fputs("\r\n", log);
    std::fclose(log);
}

}  // namespace tandel
