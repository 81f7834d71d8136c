// Resource names as programs give them: a text that reads as a whole number names a resource
// by number.
#pragma once

#include <windows.h>

#include <string>

namespace tandel {

// Points into `name` unless it is a number; valid while `name` lives.
LPCSTR ResourceName(const std::string& name);

}  // namespace tandel
