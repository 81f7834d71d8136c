// The transcript: one line per observed event, UTF-8, control characters escaped.
#pragma once

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel::testdriver {

// Texts of the runtime are Windows-1252 bytes, whatever code page the driver runs under.
std::string Utf8FromWindows1252(std::string_view bytes);
std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);

// Bytes below 0x20 become \r, \n, \t or \xNN; a backslash becomes \\.
std::string EscapeControlCharacters(std::string_view utf8);
// The reverse, for texts a script gives in transcript form; nullopt for a broken escape.
std::optional<std::string> UnescapeControlCharacters(std::string_view escaped);

class Transcript {
public:
    // An empty path writes to standard output.
    explicit Transcript(const std::string& path);
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    bool IsOpen() const { return file_ != nullptr; }

    // One method per kind of line; texts are UTF-8 and escaped here.
    void DebugOutput(std::string_view text);
    void MessageBoxShown(std::string_view caption, std::string_view text, std::string_view icon,
                         std::string_view buttons, std::string_view answer);
    void FileDialogShown(std::string_view kind, std::string_view title, std::string_view answer);
    // The runtime's input, edit and list boxes, the colour, folder and print dialogs: each detail in brackets.
    void ReadyDialogShown(std::string_view kind, std::string_view title, const std::vector<std::string>& details,
                          std::string_view answer);
    void UnknownDialogShown(std::string_view title);
    // nullopt: the runtime did not answer within the driver's message timeout.
    void MessageSent(UINT message, std::optional<LRESULT> result);
    void PictureCompared(std::string_view name, std::string_view outcome);
    // 0: the menu was dismissed.
    void PopupAnswered(int item);
    void ControlRead(std::string_view description);
    void Crash(DWORD exceptionCode);
    void Timeout();
    void Killed();
    void Exit(DWORD exitCode);

private:
    void WriteLine(std::string_view line);

    FILE* file_ = nullptr;
    bool ownsFile_ = false;
};

}  // namespace tandel::testdriver
