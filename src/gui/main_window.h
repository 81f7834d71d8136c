// The main window: created on first need, destroyed at the end of the program or when the
// user closes it.
#pragma once

namespace tandel {

// Creates the main window with its two drawing contexts unless it exists.
void EnsureMainWindow();

// False, after raising error 237, when the main window has no drawing context yet.
bool RequireMainWindow();

// Moves and sizes `CurrentWindow` to the geometry setting and fits the console grid to it.
void ApplyWindowGeometry();

// WM_QUIT: releases what the runtime holds and ends the process with the program's exit code.
[[noreturn]] void EndProgramOnQuit();

}  // namespace tandel
