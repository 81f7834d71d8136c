// RAII owners for the Win32 handles the test driver opens, built on the runtime's owner template.
#pragma once

#include <windows.h>

#include "system/handles.h"

namespace tandel::testdriver {

// Process, thread and image-file handles: kernel objects whose "none" is nullptr.
struct KernelHandleTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};
using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;

struct MappedViewTraits {
    static const void* Invalid() { return nullptr; }
    static void Close(const void* view) { UnmapViewOfFile(view); }
};
using UniqueMappedView = UniqueHandle<const void*, MappedViewTraits>;

struct ScreenDcTraits {
    static HDC Invalid() { return nullptr; }
    static void Close(HDC dc) { ReleaseDC(nullptr, dc); }
};
using UniqueScreenDc = UniqueHandle<HDC, ScreenDcTraits>;

using UniqueGdiObject = UniqueHandle<HGDIOBJ, GdiObjectTraits<HGDIOBJ>>;

// Selects an object into a DC for one scope and puts the previous one back.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelection() { SelectObject(dc_, previous_); }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace tandel::testdriver
