// ENUMFONTS: the face names of the draw DC's font families into the item list.
#pragma once

#include <windows.h>

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

// Appends the face name of every font family of `dc` to gItemList; stops with error 232
// "Zu viele Elemente! " once the list is full.
void AppendFontFamilies(HDC dc);

std::span<const StatementBinding> FontEnumerationStatementBindings();

}  // namespace tandel
