// A point in time that bounds every wait of the driver.
#pragma once

#include <windows.h>

#include <algorithm>

namespace tandel::testdriver {

class Deadline {
public:
    static Deadline After(DWORD milliseconds) { return Deadline(GetTickCount64() + milliseconds); }

    bool Passed() const { return GetTickCount64() >= end_; }
    DWORD RemainingMilliseconds() const { return Passed() ? 0 : DWORD(end_ - GetTickCount64()); }
    // The nearer of this deadline and one that many milliseconds from now.
    Deadline Within(DWORD milliseconds) const { return Deadline(std::min(end_, GetTickCount64() + milliseconds)); }

private:
    explicit Deadline(ULONGLONG end) : end_(end) {}
    ULONGLONG end_;
};

}  // namespace tandel::testdriver
