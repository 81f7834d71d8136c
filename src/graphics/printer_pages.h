// The printer and its pages: the default printer, the page's device extent and a one-page
// document for the hard copies.
#pragma once

#include <windows.h>

#include "system/handles.h"

namespace tandel {

// A DC of the system's default printer; none when there is no default printer.
UniqueDc DefaultPrinterDC();

// MM_ANISOTROPIC from `window` logical units onto the printable 7 1/3 x 11 inch area, however
// many pixels an inch the printer has.
void MapOntoPage(HDC printer, SIZE window);

// A document of one page on the default printer, begun with `name`: StartDoc and StartPage
// on creation, EndPage and EndDoc when it ends. Raises 235 when the printer cannot begin it.
class OnePageDocument {
public:
    explicit OnePageDocument(const char* name);
    ~OnePageDocument();
    OnePageDocument(const OnePageDocument&) = delete;
    OnePageDocument& operator=(const OnePageDocument&) = delete;
    HDC Get() const { return printer_.Get(); }
    explicit operator bool() const { return begun_; }

private:
    UniqueDc printer_;
    bool begun_ = false;
};

// Begins a document of `name` and its first page; false when the printer refuses.
bool BeginDocument(HDC printer, const char* name);

}  // namespace tandel
