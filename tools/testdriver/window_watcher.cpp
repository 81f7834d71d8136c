// Watches the runtime's top-level windows and answers each new dialog once, as the script says.
#include "window_watcher.h"

#include <algorithm>

#include "dialog_buttons.h"
#include "file_dialog.h"
#include "message_box.h"
#include "ready_dialogs.h"
#include "window_queries.h"

namespace tandel::testdriver {
namespace {

constexpr const char* kDialogClass = "#32770";

// The answer as the transcript shows it; a script button the box lacks is noted and the first pressed.
std::string DescribeBoxAnswer(int requested, int pressed) {
    if (requested == pressed) return ButtonName(pressed);
    return ButtonName(requested) + " (missing; pressed " + ButtonName(pressed) + ")";
}

// A modal dialog disables its owner until it is answered; the dialogs a program makes for
// itself (CREATE) leave their owner working and wait for no answer.
bool HoldsUpItsOwner(HWND dialog) {
    const HWND owner = GetWindow(dialog, GW_OWNER);
    return !owner || !IsWindowEnabled(owner);
}

}  // namespace

void WindowWatcher::Poll(const Deadline& deadline) {
    for (HWND window : VisibleTopLevelWindowsOf(session_.ProcessId())) {
        if (answered_.count(window) || ClassNameOf(window) != kDialogClass) continue;
        answered_.insert(window);
        // What the runtime wrote before it showed the dialog comes first in the transcript.
        session_.RecordDebugOutputSoFar(transcript_);
        HandleDialog(window, deadline);
    }
}

void WindowWatcher::HandleDialog(HWND dialog, const Deadline& deadline) {
    if (IsMessageBox(dialog)) {
        HandleMessageBox(dialog, deadline);
    } else if (IsFileDialog(dialog)) {
        HandleFileDialog(dialog);
    } else if (const auto kind = ReadyDialogKind(dialog)) {
        HandleReadyDialog(*kind, dialog);
    } else if (HoldsUpItsOwner(dialog)) {
        transcript_.UnknownDialogShown(WindowTextUtf8(dialog));
    }
}

void WindowWatcher::HandleMessageBox(HWND box, const Deadline& deadline) {
    const MessageBoxContent content = ReadMessageBox(box, deadline);
    const int firstButton = content.buttons.empty() ? IDOK : content.buttons.front();
    const auto answer = script_.Take("box", EscapeControlCharacters(content.caption));
    const int requested = answer ? answer->buttonId : firstButton;
    const bool present = std::find(content.buttons.begin(), content.buttons.end(), requested) != content.buttons.end();
    const int pressed = present ? requested : firstButton;
    transcript_.MessageBoxShown(content.caption, content.text, content.icon, ButtonSetName(content.buttons),
                                DescribeBoxAnswer(requested, pressed));
    PressButton(box, pressed);
}

void WindowWatcher::HandleFileDialog(HWND dialog) {
    const std::string kind = FileDialogKind(dialog);
    const auto answer = script_.Take(kind, EscapeControlCharacters(WindowTextUtf8(dialog)));
    const std::optional<std::string> fileName = answer ? answer->fileName : std::nullopt;
    transcript_.FileDialogShown(kind, WindowTextUtf8(dialog), fileName ? "file " + *fileName : "cancel");
    AnswerFileDialog(dialog, fileName);
}

void WindowWatcher::HandleReadyDialog(const std::string& kind, HWND dialog) {
    const std::string title = WindowTextUtf8(dialog);
    const std::vector<std::string> details = ReadyDialogDetails(kind, dialog);
    const auto answer = script_.Take(kind, EscapeControlCharacters(title));
    transcript_.ReadyDialogShown(kind, title, details, AnswerReadyDialog(kind, dialog, answer));
}

}  // namespace tandel::testdriver
