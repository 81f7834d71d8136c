// Recognising which standard icon a message box shows, by its pixels on the screen.
//
// Icon handles cannot be compared across processes under Wine (each process loads its own copy of
// the system icons), so the icon static is captured from the screen and compared with the driver's
// own drawing of each standard icon.
#include "box_icon.h"

#include <cstdint>
#include <vector>

#include "driver_handles.h"
#include "pixel_canvas.h"
#include "window_capture.h"
#include "window_queries.h"

namespace tandel::testdriver {
namespace {

// The box may be found before its first paint: captures repeat for this long.
constexpr DWORD kPaintWaitMs = 2000;
constexpr DWORD kCaptureIntervalMs = 20;
constexpr double kRequiredMatch = 0.97;

struct StandardIcon {
    LPCSTR resource;
    const char* name;
};

const StandardIcon kStandardIcons[] = {
    {IDI_ERROR, "error"},
    {IDI_WARNING, "warning"},
    {IDI_INFORMATION, "information"},
    {IDI_QUESTION, "question"},
};

using Pixels = std::vector<uint32_t>;

Pixels DrawnIcon(HICON icon, int width, int height, COLORREF background) {
    PixelCanvas canvas(width, height);
    UniqueGdiObject brush(CreateSolidBrush(background));
    const RECT area{0, 0, width, height};
    FillRect(canvas.Dc(), &area, static_cast<HBRUSH>(brush.Get()));
    // Drawn as the static control draws it: stretched over its whole client area.
    DrawIconEx(canvas.Dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    return canvas.Read();
}

// Share of the icon's opaque pixels (the same on black and on white) that the capture shows unchanged.
double MatchOfIcon(const Pixels& captured, LPCSTR resource, int width, int height) {
    const HICON icon = LoadIconA(nullptr, resource);
    const Pixels onBlack = DrawnIcon(icon, width, height, RGB(0, 0, 0));
    const Pixels onWhite = DrawnIcon(icon, width, height, RGB(255, 255, 255));
    size_t opaque = 0, matching = 0;
    for (size_t i = 0; i < captured.size(); ++i) {
        if (onBlack[i] != onWhite[i]) continue;
        ++opaque;
        if (captured[i] == onBlack[i]) ++matching;
    }
    return opaque == 0 ? 0.0 : double(matching) / double(opaque);
}

const char* BestMatchingIcon(const Pixels& captured, int width, int height) {
    const char* best = nullptr;
    double bestMatch = kRequiredMatch;
    for (const auto& candidate : kStandardIcons) {
        const double match = MatchOfIcon(captured, candidate.resource, width, height);
        if (match >= bestMatch) {
            best = candidate.name;
            bestMatch = match;
        }
    }
    return best;
}

HWND IconStaticOf(HWND box) {
    for (HWND control : VisibleChildrenOfClass(box, "Static"))
        if ((GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return control;
    return nullptr;
}

}  // namespace

std::string IdentifyBoxIcon(HWND box, const Deadline& deadline) {
    const HWND iconStatic = IconStaticOf(box);
    RECT client{};
    if (iconStatic) GetClientRect(iconStatic, &client);
    // A box without an icon keeps an empty icon static.
    if (!iconStatic || IsRectEmpty(&client) || !SendWithTimeout(iconStatic, STM_GETICON, 0, 0)) return "none";

    const Deadline paintDeadline = deadline.Within(kPaintWaitMs);
    do {
        const Pixels captured = CaptureClientArea(iconStatic).pixels;
        if (const char* name = BestMatchingIcon(captured, client.right, client.bottom)) return name;
        Sleep(kCaptureIntervalMs);
    } while (!paintDeadline.Passed());
    return "unknown";
}

}  // namespace tandel::testdriver
