// The runtime as a watched process: starting it, collecting its debug output, and ending it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "deadline.h"
#include "debug_output_monitor.h"
#include "driver_handles.h"
#include "transcript.h"

namespace tandel::testdriver {

struct LaunchRequest {
    std::string executable;              // UTF-8
    std::vector<std::string> arguments;  // UTF-8, after the executable
    std::string workingDirectory;        // empty: the driver's own
};

// The runtime is not debugged: under an emulated 32-bit Wine the debug interface cannot
// reach another process's memory. Its debugger output arrives through the monitor buffer.
class RuntimeSession {
public:
    // Opens the debug output channel and starts the executable; false with a description
    // in `error` when either fails.
    bool Start(const LaunchRequest& request, std::string& error);
    DWORD ProcessId() const { return processId_; }
    HANDLE Process() const { return process_.Get(); }
    // Every debug line of the runtime so far, converted to UTF-8.
    const std::vector<std::string>& DebugLines() const { return debugLines_; }

    // Writes the debug lines the runtime has written so far to the transcript, those it is writing
    // at this moment included: called before the driver writes a line of its own.
    void RecordDebugOutputSoFar(Transcript& transcript);
    // Writes the debug lines the runtime wrote before it answered a message the driver sent: those
    // taken already and the one still in the buffer, not those it writes once it goes on.
    void RecordDebugOutputBeforeAnswer(Transcript& transcript);

    // Writes debug output, a crash, a timeout or the exit code to the transcript until the
    // runtime is gone. `whileRunning` is called whenever the runtime has been quiet for a moment.
    void Run(const Deadline& deadline, Transcript& transcript, const std::function<void()>& whileRunning);
    // Ends the runtime on the script's word: the transcript ends with `killed`, without an exit line.
    void KillOnRequest(Transcript& transcript);

private:
    void TakeDebugOutput(DWORD timeoutMs, Transcript& transcript);
    void RecordEnd(Transcript& transcript);
    void RecordLine(DWORD sender, const std::string& text, Transcript& transcript);
    void Kill();

    DebugOutputMonitor monitor_;
    UniqueKernelHandle process_;
    DWORD processId_ = 0;
    std::vector<std::string> debugLines_;
    bool killedOnRequest_ = false;
};

}  // namespace tandel::testdriver
