// The fill brush selected in the main window's drawing contexts.
#pragma once

#include <windows.h>

namespace tandel {

// A solid brush of `color` becomes the fill brush of both drawing contexts and the runtime's
// brush; the one it held before is deselected and deleted.
void ReplaceFillBrush(COLORREF color);

// The white stock brush fills from now on; the runtime's own brush stays allocated.
void SelectWhiteFill();

}  // namespace tandel
