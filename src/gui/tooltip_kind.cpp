// CREATE's "TOOLTIP": a tooltip for one window of the parent, shown at once and kept up long.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "expr/integer_arguments.h"
#include "gui/control_creation.h"
#include "gui/control_kinds.h"
#include "gui/control_registers.h"
#include "gui/tooltip_relay.h"
#include "gui/tooltip_tools.h"

namespace tandel {
namespace {

constexpr LPARAM kWidestTip = 0x7FFF;
constexpr LPARAM kShowDelayMs = 250;
constexpr LPARAM kReshowDelayMs = 250;
constexpr LPARAM kShownForMs = 0x7FFF;

void SetDelays(HWND tooltip) {
    SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, kWidestTip);
    SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, kShowDelayMs);
    SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_RESHOW, kReshowDelayMs);
    SendMessageA(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kShownForMs);
}

}  // namespace

// parent, window, text
CreatedHandle CreateTooltip(const TParStack& context) {
    int32_t parent = 0, window = 0;
    std::string text;
    if (!ReadIntegers(context, {&parent, &window}, ',') || !ReadTextArgument(context, text, ')'))
        return std::nullopt;
    // The counter moves on although a tooltip has no id.
    TakeControlId();
    const HWND tooltip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, HandleOf<HWND>(parent), nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    if (!tooltip) return 0;
    AddRelayedTooltip(tooltip);
    SetDelays(tooltip);
    TTTOOLINFOA tool = WindowToolInfo(parent, window, text);
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, LPARAM(&tool));
    GiveControlFont(tooltip);
    return IntegerOf(tooltip);
}

}  // namespace tandel
