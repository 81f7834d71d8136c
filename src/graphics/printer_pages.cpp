// The printer and its pages: the default printer, the page's device extent and a one-page
// document for the hard copies.
#include "graphics/printer_pages.h"

#include <cmath>
#include <string>

#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kCannotPrint = 235;
// The page is 2200 x 3300 pixels at 300 pixels an inch, scaled to the printer's resolution.
constexpr double kPageWidthAt300 = 2200.0;
constexpr double kPageHeightAt300 = 3300.0;
constexpr double kReferenceResolution = 300.0;

using GetDefaultPrinterFunction = BOOL(WINAPI*)(LPSTR, LPDWORD);

// The spooler is loaded when the program first prints: loading it asks the print system for
// its printers, which takes many seconds where there is no print system (20 s measured under
// Wine without CUPS), and every run would wait for it.
GetDefaultPrinterFunction SpoolerGetDefaultPrinter() {
    static const HMODULE spooler = LoadLibraryA("winspool.drv");
    if (!spooler) return nullptr;
    return reinterpret_cast<GetDefaultPrinterFunction>(
        reinterpret_cast<void*>(GetProcAddress(spooler, "GetDefaultPrinterA")));
}

int PagePixels(HDC printer, int capability, double pixelsAt300) {
    return int(std::lround(GetDeviceCaps(printer, capability) / kReferenceResolution * pixelsAt300));
}

}  // namespace

// The profile entry the system once kept (128 characters, "name,driver,port") can cut a long
// printer name; the spooler gives it whole.
UniqueDc DefaultPrinterDC() {
    const GetDefaultPrinterFunction getDefaultPrinter = SpoolerGetDefaultPrinter();
    DWORD size = 0;
    if (!getDefaultPrinter) return {};
    getDefaultPrinter(nullptr, &size);
    if (size == 0) return {};
    std::string name(size, '\0');
    if (!getDefaultPrinter(name.data(), &size)) return {};
    return UniqueDc(CreateDCA("WINSPOOL", name.c_str(), nullptr, nullptr));
}

void MapOntoPage(HDC printer, SIZE window) {
    SetMapMode(printer, MM_ANISOTROPIC);
    SetWindowExtEx(printer, window.cx, window.cy, nullptr);
    SetViewportExtEx(printer, PagePixels(printer, LOGPIXELSX, kPageWidthAt300),
                     PagePixels(printer, LOGPIXELSY, kPageHeightAt300), nullptr);
}

bool BeginDocument(HDC printer, const char* name) {
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name;
    if (StartDocA(printer, &info) <= 0) return false;
    StartPage(printer);
    return true;
}

OnePageDocument::OnePageDocument(const char* name) : printer_(DefaultPrinterDC()) {
    begun_ = printer_ && BeginDocument(printer_.Get(), name);
    if (!begun_) RaiseError(kCannotPrint);
}

OnePageDocument::~OnePageDocument() {
    if (!begun_) return;
    EndPage(printer_.Get());
    EndDoc(printer_.Get());
}

}  // namespace tandel
