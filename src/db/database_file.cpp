// One open table, memo or index file: positioned reads through a read buffer, writes issued at once.
#include "db/database_file.h"

#include <algorithm>

#include "db/database_errors.h"

namespace tandel {

DatabaseFileFaults gDatabaseFileFaults;

// The counter is raised before the compare, so with failingWrite 3 only the third call returns
// false. With failingWrite 0 no call fails, because the count starts at 1.
bool PassWriteStep() {
    ++gDatabaseFileFaults.writesSoFar;
    return gDatabaseFileFaults.writesSoFar != gDatabaseFileFaults.failingWrite;
}

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// GetLastError may be 0 after a failure; the caller's fallback keeps the recorded number nonzero,
// so the error stays pending.
DWORD LastErrorOr(DWORD fallback) {
    const DWORD code = GetLastError();
    return code != 0 ? code : fallback;
}

}  // namespace

bool DatabaseFile::OpenExisting(const std::string& name, bool forWriting) {
    // Closing first also drops the previous file's buffer. name_ is set before the open, so a
    // failure names the file that was tried.
    Close();
    name_ = name;
    const DWORD access = forWriting ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    handle_.Reset(CreateFileA(name.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle_) {
        RecordIoFailure(LastErrorOr(ERROR_FILE_NOT_FOUND), name, IoStep::Reset);
        return false;
    }
    writable_ = forWriting;
    return true;
}

bool DatabaseFile::CreateNew(const std::string& name) {
    Close();
    name_ = name;
    // The test fault is checked before CreateFileA, so a simulated failure creates or truncates no
    // file.
    if (!PassWriteStep()) {
        RecordIoFailure(ERROR_WRITE_FAULT, name, IoStep::Reset);
        return false;
    }
    handle_.Reset(CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle_) {
        RecordIoFailure(LastErrorOr(ERROR_ACCESS_DENIED), name, IoStep::Reset);
        return false;
    }
    writable_ = true;
    return true;
}

void DatabaseFile::Close() {
    handle_.Reset();
    writable_ = false;
    buffer_.clear();
    bufferStart_ = 0;
}

bool DatabaseFile::Seek(int64_t offset) {
    LARGE_INTEGER target;
    target.QuadPart = offset;
    if (SetFilePointerEx(handle_.Get(), target, nullptr, FILE_BEGIN)) return true;
    RecordIoFailure(LastErrorOr(ERROR_SEEK), name_, IoStep::Seek);
    return false;
}

// Loads count bytes or bufferSize_ bytes from offset, whichever is more. The buffer then holds
// only what the file actually had, which is fewer bytes near the end.
bool DatabaseFile::FillBuffer(int64_t offset, size_t count) {
    buffer_.clear();
    bufferStart_ = offset;
    if (!Seek(offset)) return false;
    // For example, a table file with a 32768-byte buffer and a 100-byte read at 5000 loads bytes
    // 5000 to 37767.
    buffer_.resize(std::max(count, bufferSize_));
    DWORD read = 0;
    if (!ReadFile(handle_.Get(), buffer_.data(), DWORD(buffer_.size()), &read, nullptr)) {
        buffer_.clear();
        RecordIoFailure(LastErrorOr(ERROR_READ_FAULT), name_, IoStep::Read);
        return false;
    }
    buffer_.resize(read);
    return true;
}

bool DatabaseFile::ReadAt(int64_t offset, size_t count, std::string& into) {
    if (!handle_) {
        RecordIoFailure(ERROR_INVALID_HANDLE, name_, IoStep::Read);
        return false;
    }
    // A request that lies wholly inside the buffered range is served from memory without a system
    // call.
    const bool inBuffer =
        offset >= bufferStart_ && offset + int64_t(count) <= bufferStart_ + int64_t(buffer_.size());
    if (!inBuffer && !FillBuffer(offset, count)) return false;
    const size_t start = size_t(offset - bufferStart_);
    // A short buffer after the fill means the file ends before offset+count. For example, a 4-byte
    // read at 8 in a 10-byte file leaves a 2-byte buffer, which is an EOF failure.
    if (start + count > buffer_.size()) {
        RecordIoFailure(ERROR_HANDLE_EOF, name_, IoStep::Read);
        return false;
    }
    into.assign(buffer_, start, count);
    return true;
}

void DatabaseFile::UpdateBuffer(int64_t offset, std::string_view bytes) {
    const int64_t bufferEnd = bufferStart_ + int64_t(buffer_.size());
    const int64_t from = std::max(offset, bufferStart_);
    const int64_t to = std::min(offset + int64_t(bytes.size()), bufferEnd);
    // For example, with a buffer of 50 bytes at 100 and a 10-byte write at 145, from is 145 and to
    // is 150. Buffer bytes 45-49 get the first 5 written bytes, and the check below appends the
    // other 5.
    if (from < to) buffer_.replace(size_t(from - bufferStart_), size_t(to - from), bytes.substr(size_t(from - offset), size_t(to - from)));
    // Bytes that extend the file right after the buffer extend the buffer as well.
    if (offset <= bufferEnd && offset + int64_t(bytes.size()) > bufferEnd && buffer_.size() < bufferSize_) {
        buffer_.append(bytes.substr(size_t(bufferEnd - offset)));
    }
}

bool DatabaseFile::WriteAt(int64_t offset, std::string_view bytes) {
    if (!handle_ || !writable_) {
        RecordIoFailure(ERROR_ACCESS_DENIED, name_, IoStep::Write);
        return false;
    }
    if (!Seek(offset)) return false;
    DWORD written = 0;
    // A failed write leaves the file's bytes at offset unknown, so the buffer is dropped rather
    // than patched.
    if (!PassWriteStep()) {
        buffer_.clear();
        RecordIoFailure(ERROR_WRITE_FAULT, name_, IoStep::Write);
        return false;
    }
    // A partial write counts as a failure. ERROR_DISK_FULL stands in when the system sets no code.
    if (!WriteFile(handle_.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) || written != bytes.size()) {
        buffer_.clear();
        RecordIoFailure(LastErrorOr(ERROR_DISK_FULL), name_, IoStep::Write);
        return false;
    }
    UpdateBuffer(offset, bytes);
    return true;
}

bool DatabaseFile::CutAt(int64_t length) {
    // The buffer is dropped first; otherwise ReadAt could still serve bytes past the new end.
    buffer_.clear();
    bufferStart_ = 0;
    if (!Seek(length)) return false;
    // The test fault counts a cut as a write step, and a simulated failure skips SetEndOfFile.
    if (!PassWriteStep() || !SetEndOfFile(handle_.Get())) {
        RecordIoFailure(LastErrorOr(ERROR_WRITE_FAULT), name_, IoStep::Write);
        return false;
    }
    return true;
}

bool DatabaseFile::Flush() {
    // Flushing a closed or read-only file does nothing and succeeds.
    if (!handle_ || !writable_ || FlushFileBuffers(handle_.Get())) return true;
    RecordIoFailure(LastErrorOr(ERROR_WRITE_FAULT), name_, IoStep::Write);
    return false;
}

// Returns 0 for an empty file and also for a closed file or a failed size query.
int64_t DatabaseFile::Length() {
    LARGE_INTEGER size{};
    if (!handle_ || !GetFileSizeEx(handle_.Get(), &size)) return 0;
    return size.QuadPart;
}

}  // namespace tandel
