// ENUMFONTS: the face names of the draw DC's font families into the item list.
#include "graphics/font_enumeration.h"

#include "graphics/drawing_contexts.h"
#include "gui/item_list.h"

namespace tandel {
namespace {

int CALLBACK AppendFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM) {
    return AppendItemOrRaise(font->lfFaceName) ? 1 : 0;
}

// Token 116.
void StmtEnumFonts(TParStack&) { AppendFontFamilies(DrawDC()); }

constexpr StatementBinding kBindings[] = {
    {StatementToken::EnumFonts, StmtEnumFonts},
};

}  // namespace

void AppendFontFamilies(HDC dc) { EnumFontFamiliesA(dc, nullptr, AppendFamily, 0); }

std::span<const StatementBinding> FontEnumerationStatementBindings() { return kBindings; }

}  // namespace tandel
