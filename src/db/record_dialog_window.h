// The window of a record dialog: the empty dialog "LDIALOG" placed and named, its controls with
// ids from 1000, and the local loop that waits for its events.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tandel {

std::string WindowText(HWND window);

struct DialogEvent {
    enum class Kind { Command, Enter, Close, Scroll };
    Kind kind = Kind::Close;
    HWND control = nullptr;  // the button or check box of a command
    int32_t position = 0;    // the scroll bar's new position
};

// While a record dialog runs AUTOPAINT is 2 and MESSAGEMODE 0; both come back at its end.
class RecordDialogSettings {
public:
    RecordDialogSettings();
    ~RecordDialogSettings();
    RecordDialogSettings(const RecordDialogSettings&) = delete;
    RecordDialogSettings& operator=(const RecordDialogSettings&) = delete;

private:
    int32_t autoPaint_;
    int32_t messageMode_;
};

class RecordDialogWindow {
public:
    // x, y, width and height of the outer window.
    RecordDialogWindow(const std::string& caption, int x, int y, int width, int height);
    ~RecordDialogWindow();
    RecordDialogWindow(const RecordDialogWindow&) = delete;
    RecordDialogWindow& operator=(const RecordDialogWindow&) = delete;

    HWND Handle() const { return dialog_; }
    int ClientWidth() const;
    // A child control at client coordinates with the next id.
    HWND Add(const char* className, const std::string& text, DWORD style, int x, int y, int width, int height);
    HWND AddButton(const std::string& text, int x, int y, int width, int height);
    HWND AddCheckBox(int x, int y);
    HWND AddScrollBar(int x, int y, int width, int height);
    // Enter then clicks this button.
    void SetDefaultButton(HWND button);
    // Pumps messages until a button or check box is clicked, Enter is pressed, the scroll bar
    // moves or the window is closed; a click made while a message box was open counts too.
    DialogEvent WaitForEvent();

private:
    HWND previousCurrentWindow_;
    HWND previousWaitingDialog_;
    HWND dialog_ = nullptr;
    HWND scrollBar_ = nullptr;
    int32_t scrollPosition_ = 0;
    int nextId_ = 1000;
};

}  // namespace tandel
