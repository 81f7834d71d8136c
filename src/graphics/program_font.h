// Fonts made for the program: the font statement's current font and CREATE("FONT", ...).
#pragma once

#include <windows.h>

#include <string>

namespace tandel {

// CreateFont with escapement and orientation from "ORIENTATION", the charset from "CHARSET",
// weight 700 or 400 and default precision, quality and pitch. Neither selected nor scaled.
HFONT CreateProgramFont(const std::string& face, int height, int width, bool bold, bool italic, bool underline);

}  // namespace tandel
