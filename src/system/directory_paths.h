// The path forms the directory statements take.
#pragma once

#include <string>

namespace tandel {

// A trailing '\' goes, unless the path is a drive root ("C:\") or the root alone ("\").
std::string WithoutTrailingBackslash(std::string path);

// The directory part of a search pattern, with its '\' ("C:\A\*.TXT" gives "C:\A\"), and the
// pattern's last part ("*.TXT").
std::string DirectoryOfPattern(const std::string& pattern);
std::string FilePartOfPattern(const std::string& pattern);

}  // namespace tandel
