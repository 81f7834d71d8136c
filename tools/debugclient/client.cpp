// TNDLDBG.DLL: a debugger client that a program loads into its own process. Attach reads a
// script; the next time the attaching thread takes its messages after a short delay (while
// the program waits), a timer answers each command through the runtime's exported debugger
// interface, one debugger output line a command.
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "debugclient/debug_script.h"
#include "debugclient/debugger_exports.h"

namespace tandel::debugclient {
namespace {

constexpr UINT kScriptDelayMs = 100;

// A timer of the thread that starts it (no window): its procedure runs inside that thread's
// message pump. Stopping it on unload keeps it from calling into a freed client.
class ThreadTimer {
public:
    ThreadTimer() = default;
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;
    ~ThreadTimer() { Stop(); }

    bool Start(UINT delayMs, TIMERPROC procedure) {
        Stop();
        id_ = SetTimer(nullptr, 0, delayMs, procedure);
        return id_ != 0;
    }
    // False when none was running.
    bool Stop() {
        if (!id_) return false;
        KillTimer(nullptr, std::exchange(id_, 0));
        return true;
    }

private:
    UINT_PTR id_ = 0;
};

struct ClientState {
    DebuggerExports exports{};
    std::vector<std::string> script;
    ThreadTimer timer;
};
ClientState gClient;

void Say(const std::string& text) { OutputDebugStringA(("TNDLDBG: " + text).c_str()); }

bool ReadWholeFile(const char* path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

// Runs once: the timer stops first, so that a message box an answer raises cannot start the
// script again, and the script is taken out, so that an Attach from there cannot change it.
void CALLBACK RunScript(HWND, UINT, UINT_PTR, DWORD) {
    gClient.timer.Stop();
    const std::vector<std::string> script = std::move(gClient.script);
    try {
        for (const std::string& command : script) Say(AnswerCommand(gClient.exports, command));
        Say("done");
    } catch (...) {
        Say("stopped: out of memory");
    }
}

int32_t AttachScript(const char* scriptPath) {
    gClient.timer.Stop();
    const auto exports = FindDebuggerExports(GetModuleHandleA(nullptr));
    if (!exports) {
        Say("the program's executable exports no debugger interface");
        return 0;
    }
    std::string text;
    if (!scriptPath || !ReadWholeFile(scriptPath, text)) {
        Say("cannot read the script " + std::string(scriptPath ? scriptPath : ""));
        return 0;
    }
    std::vector<std::string> commands = ScriptCommands(text);
    if (commands.empty() || !gClient.timer.Start(kScriptDelayMs, RunScript)) {
        Say("nothing to run");
        return 0;
    }
    gClient.exports = *exports;
    gClient.script = std::move(commands);
    return static_cast<int32_t>(gClient.script.size());
}

}  // namespace
}  // namespace tandel::debugclient

extern "C" {

// The number of commands that will run, or 0 when nothing will (the reason goes to the
// debugger output). Call it on the program's thread: the script runs in its message pump.
__declspec(dllexport) int32_t __stdcall Attach(const char* scriptPath) {
    try {
        return tandel::debugclient::AttachScript(scriptPath);
    } catch (...) {
        return 0;
    }
}

// 1 when a script was still waiting to run (it now never does), else 0.
__declspec(dllexport) int32_t __stdcall Detach() { return tandel::debugclient::gClient.timer.Stop() ? 1 : 0; }

}  // extern "C"
