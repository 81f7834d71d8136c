// The standard file dialogs, filled from the runtime's own request texts.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

namespace tandel {

struct FileDialogRequest {
    std::string title;
    std::string filter;  // name|pattern|name|pattern, as programs write it
    std::string initialDirectory;
    std::string defaultExtension;
    DWORD flags = 0;
};

// The chosen path, or nothing when the user cancelled.
std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request);

}  // namespace tandel
