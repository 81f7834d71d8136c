// Where a run's pictures live: expected pictures read, captures written, expected ones remade.
#pragma once

#include <optional>
#include <string>

#include "picture.h"

namespace tandel::testdriver {

struct PictureFiles {
    std::string directory;  // UTF-8; "<name>.bmp" expected, "<name>.actual.bmp" the capture
    bool update = false;    // write each capture as the expected picture
};

std::optional<Picture> ReadExpectedPicture(const PictureFiles& files, const std::string& name);
void WriteCapturedPicture(const PictureFiles& files, const std::string& name, const Picture& picture);
void WriteExpectedPicture(const PictureFiles& files, const std::string& name, const Picture& picture);

}  // namespace tandel::testdriver
