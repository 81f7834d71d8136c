// Pictures as the driver compares them: pixels and the comparison within a tolerance.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tandel::testdriver {

// Top-down rows; each pixel 0x00RRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct PictureTolerance {
    int channel = 0;  // a pixel differs when one of its channels differs by more than this
    long pixels = 0;  // the pictures match while no more pixels than this differ
};

inline constexpr std::string_view kPicturesMatch = "match";

// The comparison's outcome as the transcript writes it: kPicturesMatch, "<n> pixels differ" or
// "size <w>x<h>, expected <w>x<h>".
std::string ComparePictures(const Picture& actual, const Picture& expected, const PictureTolerance& tolerance);

}  // namespace tandel::testdriver
