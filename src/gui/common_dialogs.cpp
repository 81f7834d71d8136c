// The standard file dialogs, filled from the runtime's own request texts.
#include "gui/common_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "gui/window_registers.h"

namespace tandel {
namespace {

// The dialog wants its pairs separated and closed by NUL bytes.
std::string NulSeparatedFilter(std::string filter) {
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter.append(2, '\0');
    return filter;
}

}  // namespace

std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request) {
    const std::string filter = NulSeparatedFilter(request.filter);
    std::vector<char> path(MAX_PATH * 4, '\0');
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = gWindows.currentWindow;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = DWORD(path.size());
    dialog.lpstrTitle = request.title.c_str();
    dialog.lpstrInitialDir = request.initialDirectory.empty() ? nullptr : request.initialDirectory.c_str();
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.Flags = request.flags;
    if (!GetOpenFileNameA(&dialog)) return std::nullopt;
    return std::string(path.data());
}

}  // namespace tandel
