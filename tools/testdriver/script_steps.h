// The steps of a script: what the driver does to the runtime's main window, in order.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "window_selector.h"

namespace tandel::testdriver {

// Characters typed as key strokes (UTF-8, escapes already resolved).
struct TypeStep {
    std::string text;
};

// One key, pressed and released while the modifier keys are held; to the main window or to the
// top-level window of the target (a dialog), whichever control of it has the focus.
struct KeyStep {
    std::vector<WORD> modifiers;  // virtual keys, pressed in this order
    WORD key = 0;
    std::optional<WindowSelector> target;
};

// An item of a list box, combo box, list view, tab control or tree view (each tree item
// before its children): by index, or by its text when no index is given.
struct ItemChoice {
    std::optional<int> index;
    std::string text;  // UTF-8
};

// On the main window at the point, or on the target window at the point, its centre or the
// middle of one of its items (a list-view row's label, a tree item's text, a tab).
struct ClickStep {
    bool rightButton = false;
    int x = 0;  // client coordinates
    int y = 0;
    std::optional<WindowSelector> target;
    bool atCentre = false;  // of the target
    std::optional<ItemChoice> item;  // of the target
};

// A message to the main window (also menu commands and closing); `send` waits for the result and
// writes it to the transcript.
struct MessageStep {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool send = false;
    std::optional<WindowSelector> target;  // only for closing another window
};

// Moves the target scroll bar as the user does: its parent gets WM_VSCROLL (WM_HSCROLL for a
// horizontal bar) with the code and, for SB_THUMBPOSITION, the position.
struct ScrollStep {
    WindowSelector target;
    WORD code = SB_LINEDOWN;
    int position = 0;
};

// Waits for the next debug line (after the one the previous wait took) that contains `part`,
// compared as the transcript writes it.
struct WaitStep {
    std::string part;
};

struct SleepStep {
    DWORD milliseconds = 0;
};

// Captures the client area of the main window or the target and compares it with the expected
// picture `name`.
struct PictureStep {
    std::string name;
    int channelTolerance = 0;  // a pixel differs when one channel differs by more
    long pixelTolerance = 0;   // the picture matches while no more pixels differ
    std::optional<WindowSelector> target;
};

// Picks an item of the runtime's open pop-up menu by keyboard, or dismisses the menu (item 0).
struct PopupStep {
    int item = 0;
};

// Reads the target control and writes its `control:` line.
struct ControlStep {
    WindowSelector target;
};

// Gives the target window a new text, as WM_SETTEXT does.
struct SetTextStep {
    WindowSelector target;
    std::string text;  // UTF-8
};

// Clicks a button with BM_CLICK: a check box or radio button changes its state as by the space key.
struct ToggleStep {
    WindowSelector target;
};

// Selects an item of a list box, combo box, list view or tab control and tells the parent as
// the control does when the user selects it; a double click then also reports the double click.
struct SelectStep : ItemChoice {
    WindowSelector target;
    bool doubleClick = false;
};

// Ends the runtime at once with TerminateProcess, as a crash or a power cut would: nothing of it
// runs any more, so what it left on disk is what it had written by then.
struct KillStep {};

using Step = std::variant<TypeStep, KeyStep, ClickStep, MessageStep, WaitStep, SleepStep, PictureStep, ControlStep,
                          SetTextStep, ToggleStep, SelectStep, PopupStep, KillStep, ScrollStep>;

// Whether the step acts on the main window (and so waits until it is there); steps with a
// target wait for their target instead.
bool NeedsMainWindow(const Step& step);

// The window the step acts on when it is not the main window.
const WindowSelector* TargetOf(const Step& step);

}  // namespace tandel::testdriver
