// Where pictures come from: files by extension, modules' resources, and the special names of
// the memory bitmap, the window, the desktop, the clipboard and the OpenGL window.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/picture_files.h"

namespace tandel {

// The extension of a path from its last dot, upper-cased; empty when the name has none.
std::string UpperExtension(const std::string& path);

// A file by its extension: ".PNG" the PNG decoder, ".BMP" and ".RLE" the BMP reader when
// `bmpReader`, anything else the OLE decoder.
LoadedPicture LoadPictureFile(const std::string& path, bool bmpReader);

// module -1: a file (".PNG" or the OLE decoder); 0: a special name or the runtime's resource;
// another module: its bitmap resource.
LoadedPicture LoadPicture(int32_t module, const std::string& name);

// The module's bitmap resource: a text that reads as a whole number is a resource number.
UniqueBitmap LoadBitmapResource(HMODULE module, const std::string& name);

}  // namespace tandel
