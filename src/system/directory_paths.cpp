// The path forms the directory statements take.
#include "system/directory_paths.h"

namespace tandel {
namespace {

// IsDriveRoot is only reached once the last character is known to be '\', so it needs only the
// size and the colon.
bool IsDriveRoot(const std::string& path) { return path.size() == 3 && path[1] == ':'; }

size_t EndOfDirectory(const std::string& pattern) {
    // Gives the index just past the last '\', '/' or ':', or 0 when there is none: "C:\A\*.TXT"
    // gives 5, "C:*.TXT" gives 2, "*.TXT" gives 0.
    const size_t separator = pattern.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

std::string WithoutTrailingBackslash(std::string path) {
    if (path.size() >= 2 && path.back() == '\\' && !IsDriveRoot(path)) path.pop_back();
    return path;
}

std::string DirectoryOfPattern(const std::string& pattern) { return pattern.substr(0, EndOfDirectory(pattern)); }
std::string FilePartOfPattern(const std::string& pattern) { return pattern.substr(EndOfDirectory(pattern)); }

}  // namespace tandel
