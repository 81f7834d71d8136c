// A memory DC with a top-down 32-bit DIB section: where the driver draws and captures pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "driver_handles.h"

namespace tandel::testdriver {

class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    HDC Dc() const { return dc_.Get(); }
    // Each pixel 0x00RRGGBB, rows top-down.
    std::vector<uint32_t> Read() const;
    // Copies the screen's pixels from the given screen point on.
    void CopyFromScreen(POINT origin);

private:
    int width_;
    int height_;
    UniqueDc dc_;
    UniqueGdiObject bitmap_;
    void* bits_ = nullptr;
    std::optional<ScopedSelection> selection_;
};

}  // namespace tandel::testdriver
