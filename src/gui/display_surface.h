// The main window's two drawing contexts: the kept screen DC and its display-sized memory mirror.
#pragma once

#include <windows.h>

namespace tandel {

// HORZRES and VERTRES of the "Display" device into gWindows.
void ReadDisplaySize();

// ScreenDC and MemoryDC of `window`; the mirror starts as a copy of what the screen shows.
void CreateDisplaySurface(HWND window);

// Restores the mirror's first bitmap, deletes the mirror and its bitmap and releases ScreenDC.
// Does nothing when they do not exist.
void ReleaseDisplaySurface();

// Paints both DCs white over the whole display size.
void ClearDisplaySurface();

}  // namespace tandel
