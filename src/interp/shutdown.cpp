// The ordered release of what the runtime created for itself.
#include "interp/shutdown.h"

#include <windows.h>

#include <array>

namespace tandel {
namespace {

std::array<ShutdownStep, size_t(ShutdownStage::Count)> gSteps{};

}  // namespace

void RegisterShutdownStep(ShutdownStage stage, ShutdownStep step) { gSteps[size_t(stage)] = step; }

void RunShutdownSteps() {
    for (ShutdownStep& step : gSteps) {
        if (!step) continue;
        ShutdownStep run = step;
        step = nullptr;  // a step that fails into a fatal report must not run again
        run();
    }
}

void EndProcess(int32_t exitCode) { ExitProcess(UINT(exitCode)); }

}  // namespace tandel
