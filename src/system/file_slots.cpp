// The 99 numbered file slots, their text and binary channels and the pending I/O result.
#include "system/file_slots.h"

#include <algorithm>

#include "interp/shutdown.h"

namespace tandel {

// Keeps the numbered file slots in one global register set and gives each slot either a text
// channel (line reads through a read-ahead buffer, writes, appends) or a binary channel (sized
// reads, writes, seeks) over a single Win32 handle. Failures are not returned but stored as a
// system code in gFiles.pendingIoResult, which BeginFileOperation clears. Before any channel call,
// Requires checks the slot's state letter. Opening first closes the slot and drops its read-ahead,
// and the first open that succeeds registers CloseAllSlots as a shutdown step.
FileRegisters gFiles;

namespace {

constexpr DWORD kTextReadChunk = 4096;
// Each ReadFile asks for at most 1 MiB, so a large count is split over several calls.
constexpr DWORD kLargestTransfer = 1u << 20;
// Reads up to 64 KiB go straight to the file without first asking its position and length.
constexpr int64_t kSmallestMeasuredRead = 1 << 16;
// Other processes may still read and write a file while a slot holds it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

void RegisterClosingOnce() {
    static bool registered = false;
    if (registered) return;
    RegisterShutdownStep(ShutdownStage::FileChannels, CloseAllSlots);
    registered = true;
}

void ForgetText(FileSlot& slot) {
    slot.unreadText.clear();
    slot.textEnded = false;
}

// Opens the slot's file and, when that worked, gives the slot its new state.
bool OpenAs(FileSlot& slot, char state, DWORD access, DWORD disposition) {
    // On failure the slot is left closed in state '*', having already released its earlier file.
    CloseSlot(slot);
    UniqueFile file(
        CreateFileA(slot.name.c_str(), access, kShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        RecordLastError();
        return false;
    }
    RegisterClosingOnce();
    slot.handle = std::move(file);
    slot.state = state;
    return true;
}

DWORD BinaryAccess(int32_t fileMode) {
    switch (fileMode) {
        case 0: return GENERIC_READ;
        case 1: return GENERIC_WRITE;
        default: return GENERIC_READ | GENERIC_WRITE;
    }
}

bool Requires(const FileSlot& slot, std::string_view states) {
    if (!slot.Open()) {
        RecordIoResult(kIoNotOpen);
        return false;
    }
    if (states.find(slot.state) == std::string_view::npos) {
        RecordIoResult(kIoWrongDirection);
        return false;
    }
    return true;
}

// Reads whatever the file still has, up to `count` bytes, into `into`.
void ReadInto(FileSlot& slot, std::string& into, size_t count) {
    const size_t start = into.size();
    // The buffer is sized for the full count up front and shrunk to what arrived, so asking 10000
    // bytes of a 3000-byte remainder leaves 3000 bytes and no zero padding.
    into.resize(start + count);
    size_t filled = 0;
    while (filled < count) {
        DWORD read = 0;
        const DWORD chunk = DWORD(std::min<size_t>(count - filled, kLargestTransfer));
        if (!ReadFile(slot.handle.Get(), into.data() + start + filled, chunk, &read, nullptr)) {
            RecordLastError();
            break;
        }
        if (read == 0) break;
        filled += read;
    }
    into.resize(start + filled);
}

// Tops up the read-ahead; false once the file has nothing more.
bool ReadMoreText(FileSlot& slot) {
    if (slot.textEnded) return false;
    const size_t before = slot.unreadText.size();
    ReadInto(slot, slot.unreadText, kTextReadChunk);
    // A read that adds nothing marks the end, whether the file is exhausted or ReadFile failed.
    if (slot.unreadText.size() == before) slot.textEnded = true;
    return !slot.textEnded;
}

// How many of `count` bytes to read from a binary channel; nothing when the position or the
// length cannot be told. A small read goes straight to the file, which gives what it still
// holds; a large one is cut to that first, so that no buffer is made for bytes it lacks.
std::optional<int64_t> BytesToRead(FileSlot& slot, int64_t count) {
    if (count <= kSmallestMeasuredRead) return count;
    const std::optional<int64_t> position = BinaryPosition(slot);
    const std::optional<int64_t> length = BinaryLength(slot);
    if (!position || !length) return std::nullopt;
    // With count 100000, position 900 and length 1000 the result is 100; a position beyond the
    // length gives 0.
    return std::min(count, std::max<int64_t>(*length - *position, 0));
}

std::string TakeLine(FileSlot& slot, size_t end, size_t skip) {
    std::string line = slot.unreadText.substr(0, end);
    // The erase also drops the line end: 2 bytes for CR LF, 1 for LF, 0 for a line cut at the
    // length limit.
    slot.unreadText.erase(0, end + skip);
    return line;
}

}  // namespace

void BeginFileOperation() { gFiles.pendingIoResult = 0; }
void RecordLastError() { RecordIoResult(GetLastError()); }
void RecordIoResult(DWORD code) { gFiles.pendingIoResult = code; }

bool ValidSlotNumber(int32_t number) { return number >= kFirstFileSlot && number <= kLastFileSlot; }

void AssignSlotName(FileSlot& slot, std::string name) {
    CloseSlot(slot);
    slot.name = std::move(name);
    // An empty name leaves the slot unnamed (' ') instead of named and closed.
    slot.state = slot.name.empty() ? ' ' : '*';
}

void CloseSlot(FileSlot& slot) {
    slot.handle.Reset();
    ForgetText(slot);
    // Open slots fall back to '*' and keep their name; unnamed or already closed slots keep their
    // state.
    if (slot.Open()) slot.state = '*';
}

void OpenTextForReading(FileSlot& slot) { OpenAs(slot, 'R', GENERIC_READ, OPEN_EXISTING); }
void OpenTextForWriting(FileSlot& slot) { OpenAs(slot, 'W', GENERIC_WRITE, CREATE_ALWAYS); }

// A file that is not there yet is started, as a log or a notes file expects.
void OpenTextForAppending(FileSlot& slot) {
    if (!OpenAs(slot, 'A', GENERIC_WRITE, OPEN_ALWAYS)) return;
    LARGE_INTEGER none{};
    // The move to the end happens once, at opening; if it fails, the code is recorded but the slot
    // stays open as 'A'.
    if (!SetFilePointerEx(slot.handle.Get(), none, nullptr, FILE_END)) RecordLastError();
}

void OpenBinary(FileSlot& slot, int32_t fileMode) {
    if (OpenAs(slot, 'O', BinaryAccess(fileMode), OPEN_EXISTING)) return;
    // Only a missing file leads to creation; any other failure keeps its code. Clearing it first
    // means a successful CREATE_NEW leaves no error pending.
    if (gFiles.pendingIoResult != ERROR_FILE_NOT_FOUND) return;
    BeginFileOperation();
    OpenAs(slot, 'O', BinaryAccess(fileMode), CREATE_NEW);
}

std::optional<std::string> ReadTextLine(FileSlot& slot) {
    if (!Requires(slot, "R")) return std::nullopt;
    size_t searched = 0;
    for (;;) {
        const size_t lineFeed = slot.unreadText.find('\n', searched);
        // A 40000-byte line with no LF in range is returned as 32767 bytes, and the remainder
        // comes with the next call.
        if (lineFeed != std::string::npos && lineFeed <= kLongestTextLine) {
            const bool crBefore = lineFeed > 0 && slot.unreadText[lineFeed - 1] == '\r';
            return TakeLine(slot, lineFeed - (crBefore ? 1 : 0), crBefore ? 2 : 1);
        }
        if (slot.unreadText.size() >= kLongestTextLine) return TakeLine(slot, kLongestTextLine, 0);
        // The next search starts at the old end, so bytes already scanned are not searched again.
        searched = slot.unreadText.size();
        if (!ReadMoreText(slot)) break;
    }
    // A last line without a line feed is still returned; past-the-end is set only on an empty
    // buffer, and never over an error already pending.
    if (!slot.unreadText.empty()) return TakeLine(slot, slot.unreadText.size(), 0);
    if (gFiles.pendingIoResult == 0) RecordIoResult(kIoPastTheEnd);
    return std::nullopt;
}

void WriteText(FileSlot& slot, std::string_view text) {
    if (!Requires(slot, "WA")) return;
    DWORD written = 0;
    if (!WriteFile(slot.handle.Get(), text.data(), DWORD(text.size()), &written, nullptr)) RecordLastError();
}

std::string ReadBinary(FileSlot& slot, int64_t count) {
    std::string bytes;
    // A count of zero or less gives an empty string without setting any code.
    if (!Requires(slot, "O") || count <= 0) return bytes;
    const std::optional<int64_t> toRead = BytesToRead(slot, count);
    if (!toRead) return bytes;
    ReadInto(slot, bytes, size_t(*toRead));
    // The comparison uses the count asked, not the trimmed one, so a read cut to the file's length
    // still reports past the end.
    if (int64_t(bytes.size()) < count && gFiles.pendingIoResult == 0) RecordIoResult(kIoPastTheEnd);
    return bytes;
}

void WriteBinary(FileSlot& slot, std::string_view bytes) {
    if (!Requires(slot, "O")) return;
    DWORD written = 0;
    if (!WriteFile(slot.handle.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr)) RecordLastError();
}

void SeekBinary(FileSlot& slot, int64_t position) {
    if (!Requires(slot, "O")) return;
    LARGE_INTEGER target{};
    target.QuadPart = position;
    if (!SetFilePointerEx(slot.handle.Get(), target, nullptr, FILE_BEGIN)) RecordLastError();
}

std::optional<int64_t> BinaryPosition(FileSlot& slot) {
    if (!Requires(slot, "O")) return std::nullopt;
    LARGE_INTEGER none{}, position{};
    if (SetFilePointerEx(slot.handle.Get(), none, &position, FILE_CURRENT)) return position.QuadPart;
    RecordLastError();
    return std::nullopt;
}

std::optional<int64_t> BinaryLength(FileSlot& slot) {
    if (!Requires(slot, "O")) return std::nullopt;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(slot.handle.Get(), &size)) return size.QuadPart;
    RecordLastError();
    return std::nullopt;
}

bool AtEndOfFile(FileSlot& slot) {
    switch (slot.state) {
        case 'O': {
            const std::optional<int64_t> position = BinaryPosition(slot);
            const std::optional<int64_t> length = BinaryLength(slot);
            // A failed position or length query counts as the end, so a loop waiting for the end
            // stops.
            return !position || !length || *position >= *length;
        }
        // This may read another block ahead, which the next ReadTextLine then uses.
        case 'R': return slot.unreadText.empty() && !ReadMoreText(slot);
        // Writing channels and closed slots have nothing to read, so they count as at the end.
        default: return true;
    }
}

void CloseAllSlots() {
    for (FileSlot& slot : gFiles.slots) CloseSlot(slot);
}

}  // namespace tandel
