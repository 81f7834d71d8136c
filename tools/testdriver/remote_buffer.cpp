// Memory shared with the runtime's process, for the messages of common controls that carry a
// pointer.
#include "remote_buffer.h"

#include "transcript.h"

namespace tandel::testdriver {
namespace {

// This is passed to NtMapViewOfSection as its inheritance disposition.
constexpr ULONG kViewUnmap = 2;  // SECTION_INHERIT: the view is not inherited

using MapViewOfSectionFunction = LONG(WINAPI*)(HANDLE, HANDLE, PVOID*, ULONG_PTR, SIZE_T, PLARGE_INTEGER, PSIZE_T,
                                                ULONG, ULONG, ULONG);
using UnmapViewOfSectionFunction = LONG(WINAPI*)(HANDLE, PVOID);

// This is looked up at run time in ntdll, which every process has loaded; it is nullptr if the
// export is absent.
template <class Function>
Function NtFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), name)));
}

}  // namespace

// Only the view in the runtime's process is unmapped here; section_ and localView_ are released by
// their own owners.
RemoteBuffer::~RemoteBuffer() {
    if (!remote_) return;
    if (const auto unmap = NtFunction<UnmapViewOfSectionFunction>("NtUnmapViewOfSection"))
        unmap(process_, reinterpret_cast<PVOID>(remote_));
}

// Once mapped, later calls return true at once; after a failure the pieces already made are kept,
// so the next call retries only the missing ones.
bool RemoteBuffer::Attach() {
    if (remote_) return true;
    const auto map = NtFunction<MapViewOfSectionFunction>("NtMapViewOfSection");
    if (!map) return false;
    // This is a pagefile-backed section of kSize bytes, created once and shared by both views.
    if (!section_) section_.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, nullptr));
    if (!section_) return false;
    // A size of 0 maps the whole section into the driver's own process, where its contents are
    // written and read.
    if (!localView_) localView_.Reset(MapViewOfFile(section_.Get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!localView_) return false;
    PVOID base = nullptr;
    // A null base and zero size let the system choose the address and map the whole section into
    // process_; base is the address the runtime sees.
    SIZE_T size = 0;
    // Any nonzero status counts as failure and leaves remote_ at 0.
    if (map(section_.Get(), process_, &base, 0, 0, nullptr, &size, kViewUnmap, 0, PAGE_READWRITE) != 0) return false;
    remote_ = reinterpret_cast<uintptr_t>(base);
    return true;
}

std::string RemoteBuffer::TextWritten() const {
    // strnlen stops at kTextSize when no terminator was written, and the bytes are converted from
    // Windows-1252 to UTF-8.
    const char* text = Local(kTextOffset);
    return Utf8FromWindows1252(std::string_view(text, strnlen(text, kTextSize)));
}

}  // namespace tandel::testdriver
