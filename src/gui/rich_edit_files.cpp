// Loading a rich edit from a file and saving it to one. The control pulls and pushes the text
// through a callback; a failing read or write ends the stream with that call's error, which
// the control hands back in the stream record.
#include "gui/rich_edit_files.h"

#include <richedit.h>

#include <string>

#include "system/file_replacement.h"
#include "system/handles.h"

namespace tandel {
namespace {

// A rich edit answers EM_GETOPTIONS with its non-zero option bits; other windows with 0.
bool IsRichEdit(HWND edit) { return IsWindow(edit) && SendMessageA(edit, EM_GETOPTIONS, 0, 0) != 0; }

// Some failures leave no error code behind; the stream must still stop with one.
DWORD LastErrorOr(DWORD fallback) {
    const DWORD error = GetLastError();
    return error ? error : fallback;
}

DWORD CALLBACK ReadFromFile(DWORD_PTR file, LPBYTE buffer, LONG wanted, LONG* done) noexcept {
    DWORD read = 0;
    if (!ReadFile(HANDLE(file), buffer, DWORD(wanted), &read, nullptr)) return LastErrorOr(ERROR_READ_FAULT);
    *done = LONG(read);
    return 0;
}

DWORD CALLBACK WriteToFile(DWORD_PTR file, LPBYTE buffer, LONG length, LONG* done) noexcept {
    DWORD written = 0;
    if (!WriteFile(HANDLE(file), buffer, DWORD(length), &written, nullptr)) return LastErrorOr(ERROR_WRITE_FAULT);
    if (written != DWORD(length)) return ERROR_WRITE_FAULT;
    *done = LONG(written);
    return 0;
}

WPARAM StreamFormat(RichEditFormat format) { return format == RichEditFormat::Rtf ? SF_RTF : SF_TEXT; }

// The stream's own error, 0 when every callback succeeded.
DWORD Stream(HWND edit, UINT message, RichEditFormat format, const UniqueFile& file, EDITSTREAMCALLBACK callback) {
    EDITSTREAM stream{};
    stream.dwCookie = DWORD_PTR(file.Get());
    stream.pfnCallback = callback;
    SendMessageA(edit, message, StreamFormat(format), LPARAM(&stream));
    return stream.dwError;
}

std::string TemporaryNameBeside(const char* file) { return std::string(file) + ".~sav"; }

// Writes the control's text into a new file of that name; closes it in every case.
DWORD WriteNewFile(HWND edit, const std::string& name, RichEditFormat format) {
    const UniqueFile file(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return LastErrorOr(ERROR_OPEN_FAILED);
    return Stream(edit, EM_STREAMOUT, format, file, WriteToFile);
}

}  // namespace

uint32_t LoadRichEditFile(HWND edit, const char* file, RichEditFormat format) {
    if (!IsRichEdit(edit)) return ERROR_INVALID_PARAMETER;
    const UniqueFile source(
        CreateFileA(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!source) return LastErrorOr(ERROR_OPEN_FAILED);
    if (const DWORD error = Stream(edit, EM_STREAMIN, format, source, ReadFromFile)) return error;
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    return 0;
}

uint32_t SaveRichEditFile(HWND edit, const char* file, RichEditFormat format) {
    if (!IsRichEdit(edit)) return ERROR_INVALID_PARAMETER;
    const std::string temporary = TemporaryNameBeside(file);
    if (const DWORD error = WriteNewFile(edit, temporary, format)) {
        DeleteFileA(temporary.c_str());
        return error;
    }
    if (!MoveIntoPlace(temporary, file)) return LastErrorOr(ERROR_WRITE_FAULT);
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    return 0;
}

}  // namespace tandel
