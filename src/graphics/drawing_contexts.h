// Where drawing goes: the draw DC and the mirror DC, switched by STARTPAINT and a print target.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>

namespace tandel {

// The DC every drawing statement draws into: the printer's during a print job, the
// STARTPAINT target's while one is open, else the main window's screen DC.
HDC DrawDC();

// The second DC that gets the same drawing: the memory copy of the main window at home, the
// draw DC itself elsewhere.
HDC MirrorDC();

// Calls `draw` with the draw DC and, when it is a different DC, with the mirror DC.
template <class Draw>
void DrawIntoBoth(Draw draw) {
    const HDC drawDC = DrawDC();
    const HDC mirrorDC = MirrorDC();
    if (drawDC) draw(drawDC);
    if (mirrorDC && mirrorDC != drawDC) draw(mirrorDC);
}

// Whether a print job takes the drawing: set "PDC" names the printer's DC.
bool PrintJobRunning();

// Raises 221 with the statement's name during a print job; true then.
bool RefuseWhilePrinting(const char* statement);

// The low 16 bits of "PRINTRES", at least 1.
int32_t PrintResolution();

// The factor of coordinates and sizes: PrintResolution() during a print job, else 1.
int32_t PrintScale();

// Multiplies each value by PrintScale().
void ScaleForPrinting(std::initializer_list<int32_t*> values);

// The DC of the program's memory bitmap (STARTPAINT -1); null while the program has none.
HDC ProgramMemoryBitmapDC();

}  // namespace tandel
