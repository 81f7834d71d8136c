// Acting on the runtime's controls as their user would: a new text, a button press, an item
// selected or double-clicked, with the notifications the controls send for them.
#pragma once

#include <windows.h>

#include <string>

#include "remote_buffer.h"
#include "script_steps.h"

namespace tandel::testdriver {

void SetControlText(HWND control, const std::string& utf8);

// BM_CLICK: the button reports the click; a check box or radio button changes its state.
void PressButton(HWND button);

// False while the control has no such item yet.
bool SelectItem(HWND control, const SelectStep& step, RemoteBuffer& buffer);

}  // namespace tandel::testdriver
