// The 99 numbered file slots, their text and binary channels and the pending I/O result.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "system/handles.h"

namespace tandel {

// The codes of the runtime's own failures, chosen among the system's codes (docs/files.md).
inline constexpr DWORD kIoNotOpen = ERROR_INVALID_HANDLE;         // 6: the slot has no open channel
inline constexpr DWORD kIoWrongDirection = ERROR_INVALID_FUNCTION;  // 1: e.g. a write to a slot open for reading
inline constexpr DWORD kIoPastTheEnd = ERROR_HANDLE_EOF;           // 38: a read found fewer bytes than it wanted
inline constexpr DWORD kIoNoMoreFiles = ERROR_NO_MORE_FILES;       // 18: the directory search is over

inline constexpr int32_t kFirstFileSlot = 1;
inline constexpr int32_t kLastFileSlot = 99;
inline constexpr size_t kLongestTextLine = 32767;

// ' ' no name, '*' named and closed, 'R' text reading, 'W' text writing, 'A' text appending,
// 'O' binary. One handle serves whichever channel is open.
struct FileSlot {
    std::string name;
    char state = ' ';
    UniqueFile handle;
    std::string unreadText;  // bytes of a text file read ahead of the lines taken
    bool textEnded = false;  // the text file has no bytes beyond unreadText

    bool Open() const { return state == 'R' || state == 'W' || state == 'A' || state == 'O'; }
};

struct FileRegisters {
    std::array<FileSlot, kLastFileSlot + 1> slots;  // slot 0 is never used
    DWORD pendingIoResult = 0;
    DWORD searchIoResult = 0;   // left by FindFirst$ and FindNext$
    UniqueFind search;          // their open directory search
    bool searchStarted = false;  // a FindFirst$ ran, so FindNext$ has something to continue
};

extern FileRegisters gFiles;

// Every file statement and function starts here: a code still pending belongs to an earlier one.
void BeginFileOperation();
// Records the system's last error as the pending I/O result.
void RecordLastError();
void RecordIoResult(DWORD code);

bool ValidSlotNumber(int32_t number);

// Assigning closes what the slot had open, so that its old file is not left locked.
void AssignSlotName(FileSlot& slot, std::string name);
void CloseSlot(FileSlot& slot);
void OpenTextForReading(FileSlot& slot);
void OpenTextForWriting(FileSlot& slot);
void OpenTextForAppending(FileSlot& slot);
// Opens with FILEMODE; only a missing file is created, an existing one never truncated.
void OpenBinary(FileSlot& slot, int32_t fileMode);

// Text channel: the next line without its end (CR LF or LF); a longer line comes in pieces.
// Nothing at the end of the file, with the I/O result set.
std::optional<std::string> ReadTextLine(FileSlot& slot);
void WriteText(FileSlot& slot, std::string_view text);

// Binary channel. A short read gives the bytes it found and sets the I/O result.
std::string ReadBinary(FileSlot& slot, int64_t count);
void WriteBinary(FileSlot& slot, std::string_view bytes);
void SeekBinary(FileSlot& slot, int64_t position);
std::optional<int64_t> BinaryPosition(FileSlot& slot);
std::optional<int64_t> BinaryLength(FileSlot& slot);

// 1 at the end of the open channel, and whenever nothing is open to read from.
bool AtEndOfFile(FileSlot& slot);

// The program's end and the fatal path close every slot.
void CloseAllSlots();

}  // namespace tandel
