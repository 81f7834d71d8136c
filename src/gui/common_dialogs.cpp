// The standard file, folder and colour dialogs, filled from the runtime's own request texts.
#include "gui/common_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <vector>

#include "gui/window_registers.h"

namespace tandel {
namespace {

// Room for any MAX_PATH path; an initial name longer than that is cut to fit.
constexpr size_t kFileBufferSize = MAX_PATH * 4;

// The extension with its dot, or empty when there is no dot or the last dot comes before the last
// path separator: "a.txt" gives ".txt", while "v1.2\\name" gives "".
std::string ExtensionOf(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    const size_t separator = name.find_last_of("\\/:");
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return {};
    return name.substr(dot);
}

using FileDialogFunction = BOOL(WINAPI*)(OPENFILENAMEA*);

// One buffer carries the initial name in and the chosen path out, so the path returned is whatever
// the dialog left there up to its first NUL.
std::optional<std::string> ShowFileDialog(const FileDialogRequest& request, FileDialogFunction show) {
    const std::string filter = request.filter.empty() ? std::string() : NulSeparatedFilter(request.filter);
    std::vector<char> path(kFileBufferSize, '\0');
    // At most size − 1 characters are copied, so the buffer always ends in a NUL even when the
    // initial name is cut.
    std::copy_n(request.initialName.begin(), std::min(request.initialName.size(), path.size() - 1), path.begin());
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = gWindows.currentWindow;
    // An empty filter, title-free directory or extension is passed as null rather than as an empty
    // text, which the dialog would treat differently.
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = DWORD(path.size());
    dialog.lpstrTitle = request.title.c_str();
    dialog.lpstrInitialDir = request.initialDirectory.empty() ? nullptr : request.initialDirectory.c_str();
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.Flags = request.flags;
    if (!show(&dialog)) return std::nullopt;
    return std::string(path.data());
}

// On the dialog's first message it selects the process's current directory; every other message is
// left to the dialog.
int CALLBACK SelectCurrentDirectory(HWND dialog, UINT message, LPARAM, LPARAM) {
    if (message != BFFM_INITIALIZED) return 0;
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, directory);
    SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(directory));
    return 0;
}

}  // namespace

// For example, "Text|*.txt" becomes "Text\0*.txt\0\0": the pair's separators turn into NULs and
// two more close the list.
std::string NulSeparatedFilter(std::string filter) {
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter.append(2, '\0');
    return filter;
}

void ApplyOpenArgument(const std::string& argument, FileDialogRequest& request) {
    if (argument.find('|') != std::string::npos) request.filter = argument;
    else request.initialName = argument;
}

// For "report.doc" this gives the filter "*.doc|*.doc" and the default extension "doc"; for
// "report" the filter is "*.|*." and there is no default extension.
void ApplySaveArgument(const std::string& argument, FileDialogRequest& request) {
    if (argument.find('|') != std::string::npos) {
        request.filter = argument;
        return;
    }
    request.initialName = argument;
    const std::string extension = ExtensionOf(argument);
    const std::string pattern = "*" + (extension.empty() ? std::string(".") : extension);
    request.filter = pattern + "|" + pattern;
    // The dialog appends its default extension after a dot of its own.
    request.defaultExtension = extension.empty() ? std::string() : extension.substr(1);
}

std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request) {
    return ShowFileDialog(request, GetOpenFileNameA);
}

std::optional<std::string> ShowSaveDialog(const FileDialogRequest& request) {
    return ShowFileDialog(request, GetSaveFileNameA);
}

std::optional<std::string> ShowFolderDialog(HWND owner, const std::string& title) {
    LPITEMIDLIST drives = nullptr;
    // The result is not checked: if the lookup fails, drives stays null and the browse starts
    // without a set root.
    SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, &drives);
    std::array<char, MAX_PATH> name{};
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    browse.pidlRoot = drives;
    browse.pszDisplayName = name.data();
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = SelectCurrentDirectory;
    const LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
    std::optional<std::string> folder;
    std::array<char, MAX_PATH> path{};
    // A chosen item that has no file-system path yields nothing, the same as a cancel.
    if (chosen && SHGetPathFromIDListA(chosen, path.data())) folder = path.data();
    // Both item lists are freed whether or not the user chose a folder; CoTaskMemFree accepts
    // null.
    CoTaskMemFree(chosen);
    CoTaskMemFree(drives);
    return folder;
}

std::optional<COLORREF> ShowColorDialog(HWND owner, COLORREF initial) {
    // The dialog's sixteen custom colours, kept from one dialog to the next as the user made them.
    static std::array<COLORREF, 16> customColors{};
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = initial;
    choose.lpCustColors = customColors.data();
    // CC_RGBINIT makes the dialog start on `initial`, and CC_FULLOPEN opens it with the custom
    // colour part already shown.
    choose.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColorA(&choose)) return std::nullopt;
    return choose.rgbResult;
}

}  // namespace tandel
