// The steps of a script: what the driver does to the runtime's main window, in order.
#pragma once

#include <windows.h>

#include <string>
#include <variant>
#include <vector>

namespace tandel::testdriver {

// Characters typed as key strokes (UTF-8, escapes already resolved).
struct TypeStep {
    std::string text;
};

// One key, pressed and released while the modifier keys are held.
struct KeyStep {
    std::vector<WORD> modifiers;  // virtual keys, pressed in this order
    WORD key = 0;
};

struct ClickStep {
    bool rightButton = false;
    int x = 0;  // client coordinates
    int y = 0;
};

// A message to the main window (also menu commands and closing); `send` waits for the result and
// writes it to the transcript.
struct MessageStep {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool send = false;
};

// Waits for the next debug line (after the one the previous wait took) that contains `part`,
// compared as the transcript writes it.
struct WaitStep {
    std::string part;
};

struct SleepStep {
    DWORD milliseconds = 0;
};

// Captures the client area and compares it with the expected picture `name`.
struct PictureStep {
    std::string name;
    int channelTolerance = 0;  // a pixel differs when one channel differs by more
    long pixelTolerance = 0;   // the picture matches while no more pixels differ
};

// Picks an item of the runtime's open pop-up menu by keyboard, or dismisses the menu (item 0).
struct PopupStep {
    int item = 0;
};

using Step = std::variant<TypeStep, KeyStep, ClickStep, MessageStep, WaitStep, SleepStep, PictureStep, PopupStep>;

// Whether the step acts on the main window (and so waits until it is there).
bool NeedsMainWindow(const Step& step);

}  // namespace tandel::testdriver
