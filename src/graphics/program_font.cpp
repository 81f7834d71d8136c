// Fonts made for the program: the font statement's current font and CREATE("FONT", ...).
#include "graphics/program_font.h"

#include "expr/runtime_settings.h"

namespace tandel {
namespace {

// The setting keeps what the program gave: -1 the system default, 1 the OEM set.
DWORD CharsetOfSetting() {
    switch (gSettings.charset) {
        case -1: return DEFAULT_CHARSET;
        case 1: return OEM_CHARSET;
        default: return DWORD(gSettings.charset);
    }
}

}  // namespace

HFONT CreateProgramFont(const std::string& face, int height, int width, bool bold, bool italic, bool underline) {
    return CreateFontA(height, width, gSettings.orientation, gSettings.orientation, bold ? FW_BOLD : FW_NORMAL,
                       italic, underline, FALSE, CharsetOfSetting(), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
}

}  // namespace tandel
