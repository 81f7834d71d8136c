// Making the common control classes known to the process before the first CREATE.
#pragma once

namespace tandel {

// Once at start: every class InitCommonControlsEx knows, where the system has that export.
void StartCommonControls();

}  // namespace tandel
