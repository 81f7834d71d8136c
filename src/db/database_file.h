// One open table, memo or index file: positioned reads through a read buffer, writes issued at once.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "system/handles.h"

namespace tandel {

// Lets a test fail the file layer at its k-th write, rename or cut (counting from 1);
// every other one goes through.
struct DatabaseFileFaults {
    int32_t failingWrite = 0;  // 0: none fails
    int32_t writesSoFar = 0;
};

extern DatabaseFileFaults gDatabaseFileFaults;

// Counts one write-like step; false when the test wants this one to fail.
bool PassWriteStep();

inline constexpr size_t kTableReadBuffer = 32768;
inline constexpr size_t kIndexReadBuffer = 16384;
inline constexpr size_t kMemoReadBuffer = 2048;

class DatabaseFile {
public:
    DatabaseFile(size_t readBufferSize) : bufferSize_(readBufferSize) {}

    // Failures record the system's error with the file's name as the database error.
    bool OpenExisting(const std::string& name, bool forWriting);
    bool CreateNew(const std::string& name);
    void Close();
    bool IsOpen() const { return bool(handle_); }
    bool Writable() const { return writable_; }
    const std::string& Name() const { return name_; }

    // Exactly `count` bytes or a failure: a read past the end is an error, never old bytes.
    bool ReadAt(int64_t offset, size_t count, std::string& into);
    bool WriteAt(int64_t offset, std::string_view bytes);
    bool CutAt(int64_t length);
    bool Flush();
    int64_t Length();

private:
    bool Seek(int64_t offset);
    bool FillBuffer(int64_t offset, size_t count);
    void UpdateBuffer(int64_t offset, std::string_view bytes);

    size_t bufferSize_;
    std::string name_;
    UniqueFile handle_;
    bool writable_ = false;
    std::string buffer_;  // the bytes of the file from bufferStart_ on
    int64_t bufferStart_ = 0;
};

}  // namespace tandel
