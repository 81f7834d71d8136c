// Pictures in files: the BMP reader and writer, the PNG and JPEG codecs and the OLE decoder.
// Every decoder gives a bitmap compatible with the display, or none.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "system/handles.h"

namespace tandel {

struct LoadedPicture {
    UniqueBitmap bitmap;
    int32_t bitsPerPixel = 0;  // the file's depth; 0 for the bitmap's own
    bool errorRaised = false;  // the loader raised an error of its own (300, 309, 400)
};

// Reports a picture that did not load: warning 228 with `name`, unless the loader raised an
// error already.
void ReportUnloadedPicture(const LoadedPicture& picture, const std::string& name);

// Larger pictures are refused before any memory is taken for them.
inline constexpr int32_t kLargestPictureSide = 32767;
inline constexpr int64_t kLargestPicturePixels = 64 * 1024 * 1024;
bool PictureSizeAllowed(int64_t width, int64_t height);

// bmp_files.cpp
LoadedPicture ReadBmpFile(const std::string& path);
bool WriteBmpFile(const std::string& path, HBITMAP bitmap);

// png_codec.cpp
LoadedPicture ReadPngFile(const std::string& path);
bool WritePngFile(const std::string& path, HBITMAP bitmap);

// jpeg_encoder.cpp; quality 1..100
bool WriteJpegFile(const std::string& path, HBITMAP bitmap, int32_t quality);

// ole_pictures.cpp: JPEG, GIF, ICO, WMF, EMF and BMP through OleLoadPicture on the whole file,
// drawn on the "PICBACKCOL" colour. Raises 300 when the file cannot be read, 309 when empty.
LoadedPicture ReadOlePicture(const std::string& path);

// picture_bits.cpp
// The bitmap's pixels as 24-bit rows, top row first, each padded to 4 bytes; empty on failure.
struct RgbRows {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    std::string bytes;  // blue, green, red per pixel
};
RgbRows ReadRgbRows(HBITMAP bitmap);

}  // namespace tandel
