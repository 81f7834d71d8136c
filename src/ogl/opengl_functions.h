// The OpenGL subsystem's entries for the dispatchers: OGL, INTERSECT and the GL error variable.
#pragma once

#include <windows.h>

#include <functional>
#include <span>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"

namespace tandel {

std::span<const FunctionBinding> OpenGlFunctionBindings();
std::span<const FunctionBinding> IntersectFunctionBindings();
std::span<const SystemVariableBinding> OpenGlSystemVariables();

// Runs `copy` on the OpenGL window while the frame last drawn (the back buffer) is on show,
// then swaps it back; false after raising 400 when OpenGL is not initialised.
bool WithOpenGlFrameShown(const std::function<void(HWND window)>& copy);

// When OpenGL draws into `window`: swaps the frame last drawn to the front and gives the
// window's DC to copy it from; otherwise null.
HDC ShowOpenGlFrameOf(HWND window);

}  // namespace tandel
