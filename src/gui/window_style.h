// The bits of the window-style statement beyond the style word, and the test for them.
#pragma once

#include <cstdint>

#include "gui/window_registers.h"

namespace tandel {

inline constexpr int32_t kStyleNoMenu = 16;
inline constexpr int32_t kStyleTransparent = 32;  // null background brush, DCs not cleared
inline constexpr int32_t kStylePopup = 64;
inline constexpr int32_t kStyleSysKeysAsCommands = 128;
inline constexpr int32_t kStyleSysCommandsAsCommands = 256;
inline constexpr int32_t kStyleDialogKeys = 512;  // dialog-style main window
inline constexpr int32_t kStyleToolWindow = 1024;
inline constexpr int32_t kStyleHidden = 2048;

inline bool HasStyleFlag(int32_t flag) { return (gWindows.styleFlags & flag) != 0; }

}  // namespace tandel
