// The error numbers of DLL calls and imports, and the code address of an export.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tandel {

constexpr int32_t kUnknownImportedFunction = 101;
constexpr int32_t kSixteenBitDll = 134;
constexpr int32_t kParameterCountRange = 211;
constexpr int32_t kDllNotLoaded = 247;
constexpr int32_t kExportMissing = 248;
constexpr int32_t kUnknownCallConvention = 297;

inline uint32_t CodeAddress(FARPROC address) { return uint32_t(reinterpret_cast<uintptr_t>(address)); }

}  // namespace tandel
