// The debugger interface that TNDLRUN.EXE exports by name (linked with --kill-at, so that the
// names carry no "@n" suffix). Foreign frames call these: no C++ exception may leave them.
#include <windows.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

#include "interp/debug_interface.h"
#include "interp/registers.h"

namespace {

constexpr const char* kFileName = "Runtime";
constexpr size_t kShortStringLength = 255;
constexpr size_t kVarInfoLength = 32767;

// The text DebugVarInfo hands out stays readable until its next call.
std::string& LastVarInfo() {
    static std::string text;
    return text;
}

void WriteShortString(unsigned char* buffer, std::string_view text) {
    if (!buffer) return;
    const size_t length = std::min(text.size(), kShortStringLength);
    buffer[0] = static_cast<unsigned char>(length);
    std::memcpy(buffer + 1, text.data(), length);
}

// The report, or nothing on another thread or when building it failed.
std::string ReportOrNothing(std::string_view names) noexcept {
    if (!tandel::OnInterpreterThread()) return {};
    try {
        return tandel::VariableReport(names);
    } catch (...) {
        return {};
    }
}

}  // namespace

extern "C" {

__declspec(dllexport) int32_t __stdcall DebugLine() {
    return tandel::DebuggerMayAsk() ? tandel::gInterpreter.currentLine : 0;
}

__declspec(dllexport) const char* __stdcall DebugFileName() { return tandel::DebuggerMayAsk() ? kFileName : ""; }

__declspec(dllexport) void __stdcall SDebugFileName(unsigned char* buffer) {
    WriteShortString(buffer, tandel::DebuggerMayAsk() ? kFileName : "");
}

// The names are read (and a bad one reported) whatever DEBUGMODE is.
__declspec(dllexport) const char* __stdcall DebugVarInfo(const char* names) {
    if (!names) return nullptr;
    std::string report = ReportOrNothing(names);
    if (!tandel::DebuggerMayAsk() || !tandel::OnInterpreterThread()) return nullptr;
    report.resize(std::min(report.size(), kVarInfoLength));
    LastVarInfo().swap(report);
    return LastVarInfo().c_str();
}

// `names` is a short string: only its length byte's characters are read.
__declspec(dllexport) void __stdcall SDebugVarInfo(unsigned char* buffer, const unsigned char* names) {
    const bool answers = names && tandel::DebuggerMayAsk();
    WriteShortString(buffer, answers ? ReportOrNothing({reinterpret_cast<const char*>(names + 1), names[0]}) : "");
}

__declspec(dllexport) int32_t __stdcall DebugSetMode(int32_t mode) { return tandel::SwitchDebugMode(mode); }

}  // extern "C"
