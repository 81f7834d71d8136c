// The main window: created on first need, destroyed at the end of the program or when the
// user closes it.
#pragma once

namespace tandel {

// Creates the main window with its two drawing contexts unless it exists.
void EnsureMainWindow();

// False, after raising error 237, when the main window has no drawing context yet.
bool RequireMainWindow();

}  // namespace tandel
