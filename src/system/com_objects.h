// COM as the runtime uses it: OLE started once on the interpreter's thread, and owners of the
// interface references it takes.
#pragma once

#include <objbase.h>

#include <utility>

namespace tandel {

// OleInitialize on the calling thread, the first time only: the picture decoders and the
// hosted browser control are apartment-threaded objects of this thread.
void EnsureOleStarted();

template <class Interface>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer() {
        if (pointer_) pointer_->Release();
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    Interface** Out() { return &pointer_; }
    void** OutAsVoid() { return reinterpret_cast<void**>(&pointer_); }
    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    // Hands the reference over: the caller releases it.
    Interface* Detach() { return std::exchange(pointer_, nullptr); }

private:
    Interface* pointer_ = nullptr;
};

}  // namespace tandel
