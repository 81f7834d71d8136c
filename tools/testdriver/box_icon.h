// Recognising which standard icon a message box shows.
#pragma once

#include <windows.h>

#include <string>

#include "deadline.h"

namespace tandel::testdriver {

// "error", "warning", "information", "question", "none", or "unknown" when the picture matches no
// standard icon before the deadline.
std::string IdentifyBoxIcon(HWND box, const Deadline& deadline);

}  // namespace tandel::testdriver
