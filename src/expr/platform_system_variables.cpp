// The system variables that ask Windows: directories, versions, screen, process and time.
#include "expr/platform_system_variables.h"

#include <windows.h>

#include <string>

#include "expr/result_registers.h"

namespace tandel {
namespace {

// Buffer size for the Windows and system directories; a directory that does not fit reads as empty
// text, because TextOfBuffer empties any result that fills the buffer.
constexpr UINT kDirectoryBufferSize = 150;
constexpr DWORD kTempPathBufferSize = 255;

// An information context for the display, created and deleted for each reading.
class DisplayInfoContext {
public:
    // The information context serves queries only, not drawing; when CreateICA fails, dc_ is null
    // and every capability reads 0.
    DisplayInfoContext() : dc_(CreateICA("Display", nullptr, nullptr, nullptr)) {}
    ~DisplayInfoContext() {
        if (dc_) DeleteDC(dc_);
    }
    DisplayInfoContext(const DisplayInfoContext&) = delete;
    DisplayInfoContext& operator=(const DisplayInfoContext&) = delete;
    int Capability(int index) const { return dc_ ? GetDeviceCaps(dc_, index) : 0; }

private:
    HDC dc_;
};

// The fill function writes into `size` bytes and returns the character count. A count of 0
// (failure) or one at or above `size` (the buffer was too small) gives empty text. For example,
// with MAX_PATH = 260, a count of 12 keeps 12 characters, and a count of 300 gives "".
template <class Fill>
std::string TextOfBuffer(DWORD size, Fill fill) {
    std::string text(size, '\0');
    const DWORD length = fill(text.data(), size);
    text.resize(length < size ? length : 0);
    return text;
}

std::string CurrentDirectory() {
    return TextOfBuffer(MAX_PATH, [](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
}

// The first two characters of the current directory: "C:" from "C:\Work". The text is empty when
// the directory could not be read.
void ReadCurrentDrive() { gResult.Text() = CurrentDirectory().substr(0, 2); }

void ReadWindowsDirectory() {
    gResult.Text() = TextOfBuffer(kDirectoryBufferSize, [](char* buffer, DWORD size) {
        return DWORD(GetWindowsDirectoryA(buffer, size));
    });
}

void ReadSystemDirectory() {
    gResult.Text() = TextOfBuffer(kDirectoryBufferSize, [](char* buffer, DWORD size) {
        return DWORD(GetSystemDirectoryA(buffer, size));
    });
}

void ReadTempDirectory() {
    gResult.Text() =
        TextOfBuffer(kTempPathBufferSize, [](char* buffer, DWORD size) { return GetTempPathA(size, buffer); });
}

// A path that fills the buffer is emptied by TextOfBuffer, so it never reaches the backslash
// search.
void ReadRuntimeDirectory() {
    std::string path = TextOfBuffer(MAX_PATH, [](char* buffer, DWORD size) {
        return GetModuleFileNameA(nullptr, buffer, size);
    });
    const size_t lastBackslash = path.rfind('\\');
    // Keeps everything up to and including the last backslash, so the directory ends in '\':
    // "C:\Apps\run.exe" gives "C:\Apps\". Without a backslash, the whole text stays.
    if (lastBackslash != std::string::npos) path.resize(lastBackslash + 1);
    gResult.Text() = std::move(path);
}

// Two bytes of `value` joined as "a.b". With shifts 0 and 8, a value whose low byte is 6 and next
// byte is 1 gives "6.1".
std::string TwoBytesText(DWORD value, int firstShift, int secondShift) {
    return std::to_string((value >> firstShift) & 0xFF) + "." + std::to_string((value >> secondShift) & 0xFF);
}

void ReadWindowsBuild() {
    const DWORD version = GetVersion();
    // The integer register keeps the whole GetVersion value; the text shows only its two top
    // bytes, the highest first.
    gResult.resultInt = int32_t(version);
    gResult.Text() = TwoBytesText(version, 24, 16);
}

void ReadWindowsVersion() {
    const DWORD version = GetVersion();
    gResult.resultInt = int32_t(version);
    // Here the text is the lowest byte, then the second lowest.
    gResult.Text() = TwoBytesText(version, 0, 8);
}

// Each reading creates and deletes its own display context.
void ReadScreenWidth() { gResult.resultInt = DisplayInfoContext().Capability(HORZRES); }
void ReadScreenHeight() { gResult.resultInt = DisplayInfoContext().Capability(VERTRES); }
// One context serves both readings: bits per pixel times planes, so 32 and 1 give 32.
void ReadColorDepth() {
    const DisplayInfoContext display;
    gResult.resultInt = display.Capability(BITSPIXEL) * display.Capability(PLANES);
}

// Keeps only the low 32 bits of the handle's address.
int32_t HandleValue(const void* handle) { return int32_t(reinterpret_cast<uintptr_t>(handle)); }

void ReadProcessId() { gResult.resultInt = int32_t(GetCurrentProcessId()); }
void ReadDesktopWindow() { gResult.resultInt = HandleValue(GetDesktopWindow()); }
void ReadModuleHandle() { gResult.resultInt = HandleValue(GetModuleHandleA(nullptr)); }
// The millisecond counter wraps at 2^32, and the cast to int32_t turns it negative once it passes
// 2^31.
void ReadMilliseconds() { gResult.resultInt = int32_t(timeGetTime()); }
void ReadCaptionHeight() { gResult.resultInt = GetSystemMetrics(SM_CYCAPTION); }
void ReadMenuHeight() { gResult.resultInt = GetSystemMetrics(SM_CYMENU); }
// Reads the calling thread's last error code at the moment of reading.
void ReadLastWindowsError() { gResult.resultInt = int32_t(GetLastError()); }
void ReadRuntimeVersion() { gResult.Text() = "11.2a-NT"; }
// Serves both the True and the One tokens.
void ReadOne() { gResult.resultInt = 1; }
// Tokens kept for programs of older runtimes; they always read 0.
void ReadZero() { gResult.resultInt = 0; }

// Maps each token to the reader that fills gResult. Most readers set only the register their value
// lives in, either the text or resultInt; the two version readers set both.
constexpr SystemVariableBinding kBindings[] = {
    {SystemVariableToken::ProcessId, ReadProcessId},
    {SystemVariableToken::CurrentDrive, ReadCurrentDrive},
    {SystemVariableToken::WindowsDirectory, ReadWindowsDirectory},
    {SystemVariableToken::SystemDirectory, ReadSystemDirectory},
    {SystemVariableToken::WindowsBuild, ReadWindowsBuild},
    {SystemVariableToken::WindowsVersion, ReadWindowsVersion},
    {SystemVariableToken::ScreenWidth, ReadScreenWidth},
    {SystemVariableToken::ScreenHeight, ReadScreenHeight},
    {SystemVariableToken::DesktopWindow, ReadDesktopWindow},
    {SystemVariableToken::ColorDepth, ReadColorDepth},
    {SystemVariableToken::True, ReadOne},
    {SystemVariableToken::Milliseconds, ReadMilliseconds},
    {SystemVariableToken::RuntimeVersion, ReadRuntimeVersion},
    {SystemVariableToken::ModuleHandle, ReadModuleHandle},
    {SystemVariableToken::One, ReadOne},
    {SystemVariableToken::ZeroCA, ReadZero},
    {SystemVariableToken::ZeroCB, ReadZero},
    {SystemVariableToken::ZeroCC, ReadZero},
    {SystemVariableToken::ZeroCD, ReadZero},
    {SystemVariableToken::ZeroCE, ReadZero},
    {SystemVariableToken::TempDirectory, ReadTempDirectory},
    {SystemVariableToken::RuntimeDirectory, ReadRuntimeDirectory},
    {SystemVariableToken::CaptionHeight, ReadCaptionHeight},
    {SystemVariableToken::MenuHeight, ReadMenuHeight},
    {SystemVariableToken::LastWindowsError, ReadLastWindowsError},
};

}  // namespace

// The span views the static table, so it stays valid for as long as the program runs.
std::span<const SystemVariableBinding> PlatformSystemVariables() { return kBindings; }

}  // namespace tandel
