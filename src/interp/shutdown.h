// The ordered release of what the runtime created for itself, shared by the normal end
// and the fatal error report. Subsystems register their step when they first create something.
#pragma once

#include <cstdint>

namespace tandel {

enum class ShutdownStage { Odbc, PrintJob, WindowDc, DrawingObjects, ItemList, Tables, FileChannels, FtpConnection, MainWindow, Count };

using ShutdownStep = void (*)();

void RegisterShutdownStep(ShutdownStage stage, ShutdownStep step);

// Runs each registered step once, in stage order.
void RunShutdownSteps();

[[noreturn]] void EndProcess(int32_t exitCode);

}  // namespace tandel
