// What kind of thing a 32-bit handle is, asked of Windows: a window class, a GDI object kind,
// a module, an icon or an image list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tandel {

// The window class name as Windows reports it; else "BitMap", "MetaFile", "DC", "MemDC",
// "MetaDC", "Module", "Icon" or "ImageList"; else empty.
std::string HandleKind(int32_t handle);

// True when the kind, upper-cased, begins with `word` (given in upper case, e.g. "LISTBOX").
bool IsHandleKind(int32_t handle, std::string_view word);

}  // namespace tandel
