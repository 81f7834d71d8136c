// The picture registers: what the last loaded or drawn picture measured, the last metafile's
// size, the program's memory bitmap and the runtime's clipboard bitmap.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "system/handles.h"

namespace tandel {

// Set by every statement and CREATE kind that loads or draws a picture.
struct PictureInformation {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int32_t colours = 0;
    double scale = 1.0;  // the reduction of a proportional "HSIZEDPIC", -1 after an exact one
};

// The program's one memory bitmap (STARTPAINT -1, "&MEMBMP"), selected into its own DC, and
// the copy of it as it was made or loaded.
struct MemoryBitmap {
    UniqueDc dc;
    UniqueBitmap bitmap;
    HGDIOBJ displaced = nullptr;  // what `bitmap` displaced in `dc`, put back before deletion
    UniqueBitmap kept;
};

struct PictureState {
    PictureInformation info;
    int32_t metafileWidth = 0;
    int32_t metafileHeight = 0;
    MemoryBitmap memory;
};

extern PictureState gPictures;

// The information of `bitmap`; `bitsPerPixel` is the depth its file had, 0 for the bitmap's own.
void SetPictureInformation(HBITMAP bitmap, int32_t bitsPerPixel = 0);
void ClearPictureInformation();

// The metafile size registers from the frame of `metafile`, in display pixels.
void SetMetafileSize(HENHMETAFILE metafile);

// SIZEOF of a handle: a bitmap's measures go to the picture registers, an enhanced
// metafile's to the metafile registers; any other value changes nothing.
void MeasurePictureHandle(int32_t handle);

// Makes `bitmap` the memory bitmap and keeps a copy of it; the old one is deleted.
void ReplaceMemoryBitmap(UniqueBitmap bitmap);

// A memory DC for drawing from or into a bitmap, with the bitmap selected until it ends.
class BitmapDC {
public:
    explicit BitmapDC(HBITMAP bitmap);
    ~BitmapDC();
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
    HDC Get() const { return dc_.Get(); }

private:
    UniqueDc dc_;
    HGDIOBJ displaced_ = nullptr;
};

// The size of a bitmap; 0 x 0 when the handle is none.
SIZE BitmapSize(HBITMAP bitmap);

// The DC that stands for the display: the main window's, else the screen's.
class DisplayDC {
public:
    DisplayDC();
    ~DisplayDC();
    DisplayDC(const DisplayDC&) = delete;
    DisplayDC& operator=(const DisplayDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_ = nullptr;
    bool released_ = false;
};

// Fills (0, 0, width, height) of `dc`: with WHITENESS when there is no colour, else with a
// solid brush of the colour.
void FillPicture(HDC dc, int32_t width, int32_t height, std::optional<COLORREF> colour);

// A new bitmap compatible with the display holding the area (x, y, width, height) of `source`;
// none for an empty or oversized area.
UniqueBitmap CopyArea(HDC source, int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace tandel
