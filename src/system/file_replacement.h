// Files rewritten whole: the new contents go into a file of their own beside the target, which
// then takes the target's place in one rename. A reader, a second runtime or a process killed
// half-way never sees a half-written file.
#pragma once

#include <string>

namespace tandel {

// A name no other file has, in the folder of `path`, so that the swap stays one rename; the
// file is created empty. Empty when the folder cannot take it.
std::string UniqueNameBeside(const std::string& path, const char* prefix);

// Renames `temporary` over `path`; on failure the temporary file is removed and the target
// stays as it was.
bool MoveIntoPlace(const std::string& temporary, const std::string& path);

// Writes `bytes` to a new file beside `path` and moves it into place.
bool ReplaceFileWith(const std::string& path, const std::string& bytes);

}  // namespace tandel
