// From process entry to the first statement, and the orderly end after the last.
#include "startup/main_routine.h"

#include <windows.h>

#include <cmath>
#include <cstring>

#include "expr/structure_tables.h"
#include "gui/common_controls.h"
#include "gui/common_dialogs.h"
#include "gui/window_classes.h"
#include "gui/window_registers.h"
#include "interp/errors.h"
#include "interp/messages.h"
#include "interp/program.h"
#include "interp/registers.h"
#include "interp/shutdown.h"
#include "interp/statement_loop.h"
#include "startup/loader.h"
#include "startup/program_file.h"
#include "system/file_bytes.h"
#include "system/handles.h"

namespace tandel {
namespace {

namespace pf = program_file;

// Message numbers passed to MessageText; the two captions below are used as they stand.
constexpr int32_t kUsageMessage = 803;
constexpr int32_t kLoadDialogTitle = 800;
constexpr int32_t kFileNotFound = 209;
constexpr const char* kUsageCaption = "V E L M O R A";
constexpr const char* kNotFoundCaption = "T A N D E L \xB2";
// Exit code 2 covers a cancelled file dialog and an unreadable program file; code 1 covers a
// header the loader rejects.
constexpr int kExitMissingProgram = 2;
constexpr int kExitInvalidProgram = 1;

// An offset of 0 means the program starts at the beginning of the file at `path`.
struct ProgramLocation {
    std::string path;
    uint32_t offset = 0;
};

// Never returns, so a caller's switch case that calls it needs no break.
[[noreturn]] void FailBeforeRun(const std::string& text, const std::string& caption, int exitCode) {
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
    EndProcess(exitCode);
}

// Reads four bytes little-endian at position 128 of the file, so bytes 00 10 00 00 give 4096. A
// file that cannot be read or is too short gives 0, which callers take as "no appended program".
uint32_t AppendedProgramOffset(const std::string& executable) {
    const auto head = ReadFileHead(executable, pf::kAppendedOffsetPosition + 4);
    if (!head || head->size() < pf::kAppendedOffsetPosition + 4) return 0;
    const uint8_t* bytes = head->data() + pf::kAppendedOffsetPosition;
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

std::string OwnExecutablePath() {
    char path[MAX_PATH * 4] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

std::string CurrentDirectory() {
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, directory);
    return directory;
}

// Only spaces are trimmed. A name made only of spaces becomes "".
std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Cancelling the dialog ends the process with the usage message and exit code 2.
std::string ChooseProgramInDialog() {
    FileDialogRequest request;
    request.title = "VELMORA-" + MessageText(kLoadDialogTitle);
    request.filter = "Velmora-Code (*.tdc)|*.TDC|All (*.*)|*.*";
    request.initialDirectory = CurrentDirectory();
    request.defaultExtension = "*.*";
    request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    const auto chosen = ShowOpenDialog(request);
    if (!chosen) FailBeforeRun(MessageText(kUsageMessage), kUsageCaption, kExitMissingProgram);
    return TrimBlanks(*chosen);
}

// Any dot counts, including one in a directory part, so "..\prog" stays unchanged while "prog"
// becomes "prog.TDC".
std::string WithDefaultExtension(const std::string& argument) {
    return argument.find('.') == std::string::npos ? argument + ".TDC" : argument;
}

// An argument that is a readable program is used as given. Otherwise a program appended to the
// runtime's own executable wins. Otherwise, with no argument, the dialog chooses. An argument that
// fails the check, like "prog" with no such file, is still tried as "prog.TDC" when nothing is
// appended.
ProgramLocation LocateProgram(const std::vector<std::string>& arguments) {
    const bool hasArgument = arguments.size() > 1;
    if (!(hasArgument && IsCandidateProgram(arguments[1]))) {
        if (const uint32_t offset = AppendedProgramOffset(OwnExecutablePath())) return {OwnExecutablePath(), offset};
        if (!hasArgument) return {ChooseProgramInDialog(), 0};
    }
    return {WithDefaultExtension(arguments[1]), 0};
}

void LoadOrEnd(const ProgramLocation& location) {
    const auto bytes = ReadFileFrom(location.path, location.offset);
    if (!bytes) FailBeforeRun(MessageText(kFileNotFound) + location.path, kNotFoundCaption, kExitMissingProgram);

    // gProgram keeps the lines read so far even when the outcome is not Loaded.
    const LoadResult result = LoadProgram(*bytes, gProgram);
    switch (result.outcome) {
        case LoadResult::Outcome::FatalMessage:
            FailBeforeRun(MessageText(result.message), result.caption, kExitInvalidProgram);
        case LoadResult::Outcome::RaiseError:
            // The error is reported at the line the loader stopped on, and loading then continues
            // to the position bookkeeping below.
            gInterpreter.currentLine = result.line;
            RaiseError(result.message);
            break;
        case LoadResult::Outcome::Loaded:
            break;
    }
    // This is an absolute file position: a program at offset 4096 that used 1500 bytes leaves
    // 5596.
    gProgram.filePositionAfterLoad = location.offset + uint32_t(result.bytesConsumed);
}

void SetRunDefaults() {
    // Taken from gProgram after LoadOrEnd, so it counts only the lines actually loaded.
    gInterpreter.lineCount = gProgram.LineCount();
    gInterpreter.currentLine = 0;
    gInterpreter.compiledProgram = true;
    gInterpreter.debugMode = 0;
    gInterpreter.trace = false;
    gErrors.errorLevel = 1;
    gErrors.pendingNumber = 0;
    gErrors.lastReportKind = 0;
    gErrors.logFile.clear();
}

}  // namespace

bool IsCandidateProgram(const std::string& path) {
    const auto head = ReadFileHead(path, 1 + pf::kMagic.size());
    // A missing, unreadable or shorter-than-11-byte file is simply not a candidate; no error is
    // raised.
    if (!head || head->size() < 1 + pf::kMagic.size()) return false;
    return (*head)[0] == pf::kLeadByte && std::memcmp(head->data() + 1, pf::kMagic.data(), pf::kMagic.size()) == 0;
}

void SetEntryDefaults() {
    // Without a display context both sizes stay 0 and the window is placed at negative
    // coordinates.
    UniqueDc display(CreateICA("Display", nullptr, nullptr, nullptr));
    const int horizontal = display ? GetDeviceCaps(display.Get(), HORZRES) : 0;
    const int vertical = display ? GetDeviceCaps(display.Get(), VERTRES) : 0;
    // Rounded to nearest with halves to the even neighbour, as the default FPU mode does.
    gWindows.x = int(std::nearbyint(horizontal / 2.0 - gWindows.width / 2.0));
    gWindows.y = int(std::nearbyint(vertical / 2.0 - gWindows.height / 2.0));
}

void RunMainRoutine(const std::vector<std::string>& arguments) {
    gWindows.currentWindow = nullptr;
    RegisterDialogClass();
    StartCommonControls();
    LoadOrEnd(LocateProgram(arguments));
    SetRunDefaults();
    DefinePredefinedStructures();

    TParStack record;
    gInterpreter.statementLoopRunning = true;
    // The flag stays true for exactly the duration of the loop, so code that runs inside it can
    // tell.
    RunStatementLoop(record, 0);
    gInterpreter.statementLoopRunning = false;

    // The shutdown steps run before exiting with whatever exit code the program left in
    // gInterpreter.
    RunShutdownSteps();
    EndProcess(gInterpreter.exitCode);
}

}  // namespace tandel
