// The runtime's own pen, brush and font, each replaced by the same rule in every DC it is in.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tandel {

// Each makes the new object the current one in the draw DC and the mirror DC. The object it
// replaces is first deselected from every DC that holds it (the main window's too, while
// drawing goes elsewhere) and then deleted. A null object (GDI refused it) leaves the slot empty.
void ReplacePen(HPEN pen);
void ReplaceBrush(const LOGBRUSH& description);
void ReplaceFont(HFONT font);

// CLS with a colour: a solid brush of `color` becomes the brush of later filled shapes.
void ReplaceFillBrush(COLORREF color);

// CLS without a colour: the white stock brush fills from now on in the main window's DCs; the
// runtime's own brush stays allocated.
void SelectWhiteFill();

// A font made as the font statement makes it (the "ORIENTATION" and "CHARSET" settings), not
// scaled for printing and not selected anywhere. The caller owns it.
HFONT CreateProgramFont(const std::string& face, int32_t height, int32_t width, bool bold, bool italic,
                        bool underline);

// The current font of the font statement; null before the first.
HFONT CurrentProgramFont();

// Puts stock objects where `dc` holds one of the runtime's objects, so that `dc` can be
// released or deleted without taking them along.
void DeselectRuntimeObjects(HDC dc);

// When drawing is home again: the objects made while it went elsewhere join the main window's DCs.
void SelectOwedObjectsAtHome();

}  // namespace tandel
