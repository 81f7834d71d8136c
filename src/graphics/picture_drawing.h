// Copying pictures between DCs by mode number: the raster operations and transparent drawing.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tandel {

inline constexpr int32_t kTransparentMode = -1;
inline constexpr int32_t kCornerColour = -1;

// 0 SRCCOPY, 1 SRCAND, 2 SRCPAINT, 3 SRCINVERT, 4 DSTINVERT, anything else SRCCOPY.
DWORD RasterOperation(int32_t mode);

struct PictureArea {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// Draws `from` of `source` at (x, y) of `target`, leaving out the pixels of `colour` (a
// program colour; kCornerColour: the colour of the area's bottom-left pixel).
void DrawTransparent(HDC target, int32_t x, int32_t y, HDC source, const PictureArea& from, int32_t colour);

// `from` of `source` at (x, y) of `target` by mode: transparent for kTransparentMode.
void CopyByMode(HDC target, int32_t x, int32_t y, HDC source, const PictureArea& from, int32_t mode, int32_t colour);

// `from` of `source` stretched to `to` of `target` by the mode's raster operation.
void StretchByMode(HDC target, const PictureArea& to, HDC source, const PictureArea& from, int32_t mode);

}  // namespace tandel
