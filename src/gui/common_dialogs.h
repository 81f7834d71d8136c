// The standard file, folder and colour dialogs, filled from the runtime's own request texts.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

namespace tandel {

struct FileDialogRequest {
    std::string title;
    std::string filter;  // name|pattern|name|pattern, as programs write it
    std::string initialName;
    std::string initialDirectory;
    std::string defaultExtension;
    DWORD flags = 0;
};

// A program's file dialog argument: a text with "|" is a filter and the initial name is
// empty; any other text is the initial name (for the open dialog often a pattern). The save
// dialog makes its filter and default extension from that name's extension.
void ApplyOpenArgument(const std::string& argument, FileDialogRequest& request);
void ApplySaveArgument(const std::string& argument, FileDialogRequest& request);

// The filter as the dialog wants it: each "|" a NUL, and the list closed by two more.
std::string NulSeparatedFilter(std::string filter);

// The chosen path, or nothing when the user cancelled.
std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request);
std::optional<std::string> ShowSaveDialog(const FileDialogRequest& request);

// The chosen folder under "My Computer", starting at the current directory.
std::optional<std::string> ShowFolderDialog(HWND owner, const std::string& title);

// The chosen colour, starting at `initial`.
std::optional<COLORREF> ShowColorDialog(HWND owner, COLORREF initial);

}  // namespace tandel
