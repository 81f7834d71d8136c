// The OpenGL registers, loading the libraries and releasing a context.
#include "ogl/opengl_state.h"

#include <utility>

#include "interp/errors.h"
#include "interp/shutdown.h"

namespace tandel {

// Holds the OpenGL registers. On a first successful call, LoadGlApi loads OpenGL32 and GLu32 and
// resolves every function listed in gl_functions.def, and registers ReleaseOpenGlContext as a
// shutdown step. A non-null glBegin marks a complete load, so a failed load is tried again on the
// next call. RequireOpenGl treats a set window as initialised, and ReleaseOpenGlContext clears it.
OpenGlRegisters gOpenGl;

namespace {

constexpr int32_t kLibraryMissing = 247;
constexpr int32_t kFunctionMissing = 248;
constexpr int32_t kNotInitialised = 400;

HMODULE LibraryModule(GlLibrary library) {
    return library == GlLibrary::OpenGl ? gOpenGl.api.openGl.Get() : gOpenGl.api.glu.Get();
}

template <class Function>
bool Resolve(GlLibrary library, const char* name, Function& function) {
    // A missing export raises 248 with its name.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(LibraryModule(library), name)));
    if (function) return true;
    RaiseError(kFunctionMissing, name);
    return false;
}

bool LoadLibraries() {
    if (!gOpenGl.api.openGl) gOpenGl.api.openGl.Reset(LoadLibraryA("OpenGL32.DLL"));
    if (!gOpenGl.api.openGl) {
        RaiseError(kLibraryMissing, "OpenGL32.dll");
        return false;
    }
    if (!gOpenGl.api.glu) gOpenGl.api.glu.Reset(LoadLibraryA("GLu32.DLL"));
    if (!gOpenGl.api.glu) {
        RaiseError(kLibraryMissing, "Glu32.dll");
        return false;
    }
    return true;
}

}  // namespace

WindowDc& WindowDc::operator=(WindowDc&& other) noexcept {
    if (this != &other) {
        Reset();
        // The DC held here is released first, and the source is left empty, so each DC is released
        // only once.
        window_ = std::exchange(other.window_, nullptr);
        dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
}

void WindowDc::Reset() {
    if (dc_) ReleaseDC(window_, dc_);
    window_ = nullptr;
    dc_ = nullptr;
}

bool LoadGlApi() {
    if (gOpenGl.api.glBegin) return true;
    if (!LoadLibraries()) return false;
    // The context goes before the window it draws into.
    RegisterShutdownStep(ShutdownStage::WindowDc, ReleaseOpenGlContext);
    bool complete = true;
// The && stops resolving after the first missing function, so only one error is raised.
#define TANDEL_GL_FUNCTION(library, name) complete = complete && Resolve(GlLibrary::library, #name, gOpenGl.api.name);
#include "ogl/gl_functions.def"
#undef TANDEL_GL_FUNCTION
    if (!complete) gOpenGl.api.glBegin = nullptr;
    return complete;
}

bool RequireOpenGl() {
    if (gOpenGl.window) return true;
    RaiseError(kNotInitialised);
    return false;
}

void ReleaseOpenGlContext() {
    GlApi& gl = gOpenGl.api;
    // The quadric is deleted before the context is unbound and deleted.
    if (gOpenGl.quadric) gl.gluDeleteQuadric(std::exchange(gOpenGl.quadric, nullptr));
    if (gOpenGl.context) {
        gl.wglMakeCurrent(nullptr, nullptr);
        gl.wglDeleteContext(std::exchange(gOpenGl.context, nullptr));
    }
    gOpenGl.dc.Reset();
    gOpenGl.window = nullptr;
}

}  // namespace tandel
