// Acting on the runtime's controls as their user would: a new text, a button press, an item
// selected or double-clicked, with the notifications the controls send for them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "remote_buffer.h"
#include "script_steps.h"

namespace tandel::testdriver {

void SetControlText(HWND control, const std::string& utf8);

// BM_CLICK: the button reports the click; a check box or radio button changes its state.
void PressButton(HWND button);

// The middle of a list-view row's label, a tab or a tree item's text in the control's client
// area; none while the control has no such item or does not show it.
std::optional<POINT> ItemMiddle(HWND control, const ItemChoice& item, RemoteBuffer& buffer);

// False while the control has no such item yet.
bool SelectItem(HWND control, const SelectStep& step, RemoteBuffer& buffer);

}  // namespace tandel::testdriver
