// Directory paths: which trailing backslash goes, and how a search pattern splits.
#include <gtest/gtest.h>

#include "system/directory_paths.h"

namespace tandel {
namespace {

// The backslash stays only on a root, "\" or a drive root like "C:\". "C:A\" is a drive-relative
// name and loses it. Empty input stays empty.
TEST(DirectoryPaths, DropsTheTrailingBackslashExceptFromARoot) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\TEMP\\", "C:\\TEMP"},
        {"C:\\", "C:\\"},
        {"\\", "\\"},
        {"A\\B\\", "A\\B"},
        {"AB\\", "AB"},  // a relative name with ':' nowhere
        {"C:A\\", "C:A"},
        {"C:\\TEMP", "C:\\TEMP"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutTrailingBackslash(c.path), c.expected) << c.path;
}

// The split falls after the last '\', '/' or ':', and that separator stays with the directory.
// Without one, the directory is empty; with one at the end, the file part is empty.
TEST(DirectoryPaths, SplitsAPatternAfterItsLastSeparator) {
    const struct {
        const char* pattern;
        const char* directory;
        const char* file;
    } cases[] = {
        {"C:\\A\\*.TXT", "C:\\A\\", "*.TXT"},
        {"*.TXT", "", "*.TXT"},
        {"C:*.TXT", "C:", "*.TXT"},
        {"tree/sub/x?", "tree/sub/", "x?"},
        {"tree\\", "tree\\", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DirectoryOfPattern(c.pattern), c.directory) << c.pattern;
        EXPECT_EQ(FilePartOfPattern(c.pattern), c.file) << c.pattern;
    }
}

}  // namespace
}  // namespace tandel
