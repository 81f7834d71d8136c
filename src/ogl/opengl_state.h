// The process-wide OpenGL registers: the loaded libraries, the bound window and its context,
// the quadric and the drawing state the sub-commands share.
#pragma once

#include <windows.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdint>

#include "system/handles.h"

namespace tandel {

enum class GlLibrary { OpenGl, Glu };

// Entry points, filled from the libraries when INIT first needs them.
struct GlApi {
    UniqueModule openGl;
    UniqueModule glu;
#define TANDEL_GL_FUNCTION(library, name) decltype(&::name) name = nullptr;
#include "ogl/gl_functions.def"
#undef TANDEL_GL_FUNCTION
};

// A window's DC taken with GetDC, given back with ReleaseDC.
class WindowDc {
public:
    WindowDc() = default;
    WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}
    ~WindowDc() { Reset(); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    WindowDc& operator=(WindowDc&& other) noexcept;
    HDC Get() const { return dc_; }
    void Reset();

private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};

struct OpenGlRegisters {
    GlApi api;                   // first, so it outlives the objects made with it
    WindowDc dc;
    HGLRC context = nullptr;     // deleted by ReleaseOpenGlContext
    GLUquadric* quadric = nullptr;
    HWND window = nullptr;       // 0 while OpenGL is not initialised
    GLuint texture = 0;
    double textureRepeat = 1.0;
    bool baseMode = true;        // shapes stand on y = 0
    std::array<GLuint, 512> selection{};
};

extern OpenGlRegisters gOpenGl;

// Loads both libraries and every entry point once; false after raising 247 or 248.
bool LoadGlApi();

// True when INIT has bound a window; otherwise raises 400.
bool RequireOpenGl();

// Deletes the quadric, then makes no context current and deletes the context and its DC.
void ReleaseOpenGlContext();

}  // namespace tandel
