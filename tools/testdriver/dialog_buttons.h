// The standard dialog buttons: their ids, their names in transcripts and scripts, pressing them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel::testdriver {

// "OK", "Cancel", "Yes", ... ; unknown ids are written as "#<id>".
std::string ButtonName(int id);
// Case-insensitive; nullopt for a name that is no standard button.
std::optional<int> ButtonIdByName(std::string_view name);
// The message box style the buttons spell ("OKCancel", "YesNo", ...), else their names joined by "+".
std::string ButtonSetName(const std::vector<int>& ids);
// Posted, so that a dialog that never returns cannot block the driver.
void PressButton(HWND dialog, int id);

}  // namespace tandel::testdriver
