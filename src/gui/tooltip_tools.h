// The tool records of the tooltips CREATE makes: the 40-byte TOOLINFO whose tool is a window.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

namespace tandel {

// `window` owns the tool, `tool` is the tool's id; the text stays `text`'s.
TTTOOLINFOA WindowToolInfo(int32_t window, int32_t tool, std::string& text);

}  // namespace tandel
