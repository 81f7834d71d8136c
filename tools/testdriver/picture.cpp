// Comparing pictures within a tolerance.
#include "picture.h"

#include <algorithm>
#include <cstdlib>

namespace tandel::testdriver {
namespace {

// The shifts 0, 8 and 16 compare the three colour bytes and ignore the top byte; 0x00102030
// against 0x00122030 gives 2.
int LargestChannelDifference(uint32_t left, uint32_t right) {
    int largest = 0;
    for (int shift = 0; shift < 24; shift += 8)
        largest = std::max(largest, std::abs(int((left >> shift) & 0xFF) - int((right >> shift) & 0xFF)));
    return largest;
}

// The loop runs over actual's pixels and indexes expected alike; ComparePictures calls it only
// after widths and heights match.
long CountDifferingPixels(const Picture& actual, const Picture& expected, int channelTolerance) {
    long differing = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i)
        if (LargestChannelDifference(actual.pixels[i], expected.pixels[i]) > channelTolerance) ++differing;
    return differing;
}

std::string SizeText(const Picture& picture) {
    return std::to_string(picture.width) + "x" + std::to_string(picture.height);
}

}  // namespace

std::string ComparePictures(const Picture& actual, const Picture& expected, const PictureTolerance& tolerance) {
    if (actual.width != expected.width || actual.height != expected.height)
        return "size " + SizeText(actual) + ", expected " + SizeText(expected);
    const long differing = CountDifferingPixels(actual, expected, tolerance.channel);
    // With a pixels tolerance of 0, a single differing pixel is enough to fail; with a tolerance
    // of 5, five differing pixels still match.
    if (differing <= tolerance.pixels) return std::string(kPicturesMatch);
    return std::to_string(differing) + " pixels differ";
}

}  // namespace tandel::testdriver
