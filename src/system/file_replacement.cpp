/*
 * Replaces a file's contents by writing them to a temporary file in the same folder and then
 * renaming that file over the target. ReplaceFileWith runs the steps in order: UniqueNameBeside
 * creates the empty temporary through GetTempFileNameA, WriteWholeFile fills it in chunks of at
 * most 1 MiB, and MoveIntoPlace renames it with MoveFileExA, replacing and writing through. Once
 * the temporary exists, each failure deletes it and returns false.
 */
#include "system/file_replacement.h"

#include <windows.h>

#include <algorithm>

#include "system/handles.h"

namespace tandel {
namespace {

constexpr size_t kLargestWrite = 1 << 20;

std::string FolderOf(const std::string& path) {
    // A bare name gives ".", so GetTempFileNameA always gets a folder; "C:\A\b" gives "C:\A\".
    const size_t separator = path.find_last_of("\\/:");
    if (separator == std::string::npos) return ".";
    return path.substr(0, separator + 1);
}

bool WriteWholeFile(const std::string& name, const std::string& bytes) {
    const UniqueFile file(
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    for (size_t written = 0; written < bytes.size();) {
        DWORD chunk = 0;
        const DWORD wanted = DWORD(std::min(bytes.size() - written, kLargestWrite));
        if (!WriteFile(file.Get(), bytes.data() + written, wanted, &chunk, nullptr) || chunk == 0) return false;
        written += chunk;
    }
    return true;
}

}  // namespace

std::string UniqueNameBeside(const std::string& path, const char* prefix) {
    char name[MAX_PATH + 1] = {};
    if (GetTempFileNameA(FolderOf(path).c_str(), prefix, 0, name) == 0) return {};
    return name;
}

bool MoveIntoPlace(const std::string& temporary, const std::string& path) {
    if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    // The error is kept across DeleteFileA and restored, so the caller's GetLastError reports the
    // rename's failure.
    const DWORD error = GetLastError();
    DeleteFileA(temporary.c_str());
    SetLastError(error);
    return false;
}

bool ReplaceFileWith(const std::string& path, const std::string& bytes) {
    const std::string temporary = UniqueNameBeside(path, "tnd");
    if (temporary.empty()) return false;
    if (WriteWholeFile(temporary, bytes)) return MoveIntoPlace(temporary, path);
    DeleteFileA(temporary.c_str());
    return false;
}

}  // namespace tandel
