// What the console does when the main window it lives in changes; called by the main-window
// procedure.
#pragma once

namespace tandel {

// WM_CREATE: allocates the character, attribute and font buffers (blanks in the current
// attribute and font) for the display capacity, and measures the console fonts.
void ConsoleWindowCreated();
// WM_DESTROY: frees the buffers and resets the cursor, origin and ring start.
void ConsoleWindowDestroyed();
// After creation and after every statement that sets the geometry: the visible grid is the
// client size in cells of 8 × 13 pixels.
void ConsoleGridFitted(int clientWidth, int clientHeight);
// WM_SIZE: the scroll limits for the new client size; the origin is clamped to them.
void ConsoleWindowSized(int clientWidth, int clientHeight);
// WM_GETMINMAXINFO and WM_CREATE: cell width, height and ascent from the console fonts.
void MeasureConsoleFonts();
// WM_SETFOCUS / WM_KILLFOCUS: input shows a caret only while the window has the focus.
void ConsoleFocusChanged(bool focused);

}  // namespace tandel
