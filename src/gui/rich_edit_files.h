// Loading a rich edit from a file and saving it to one, as plain text or RTF.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tandel {

enum class RichEditFormat { Text, Rtf };

// 0 on success, else a Windows error code: 87 when the window is no rich edit, else the
// error of opening, reading or writing the file. An empty file or control is a success.
uint32_t LoadRichEditFile(HWND edit, const char* file, RichEditFormat format);

// Writes a temporary file beside the target and puts it in the target's place only when the
// whole text was written, so a failed save leaves the old file as it was.
uint32_t SaveRichEditFile(HWND edit, const char* file, RichEditFormat format);

}  // namespace tandel
