// The tool records of the tooltips CREATE makes.
#include "gui/tooltip_tools.h"

#include "expr/integer_arguments.h"

namespace tandel {
namespace {

constexpr UINT kToolFlags = TTF_IDISHWND | TTF_SUBCLASS;  // 17

}  // namespace

TTTOOLINFOA WindowToolInfo(int32_t window, int32_t tool, std::string& text) {
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    info.uFlags = kToolFlags;
    info.hwnd = HandleOf<HWND>(window);
    info.uId = UINT_PTR(uint32_t(tool));
    info.lpszText = text.data();
    return info;
}

}  // namespace tandel
