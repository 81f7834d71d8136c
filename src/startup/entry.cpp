// Process entry of TNDLRUN.EXE.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "startup/main_routine.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    tandel::SetEntryDefaults();
    // The arguments exactly as the process received them; none is removed.
    std::vector<std::string> arguments(__argv, __argv + __argc);
    tandel::RunMainRoutine(arguments);
}
