// The OGL function (token 115): pass-through calls by GL name, the sub-command dispatch and
// the program's own "OGL." procedures; and the GL error system variable.
#include <string>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "expr/system_variables.h"
#include "ext/call_engine.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "interp/label_search.h"
#include "interp/procedures.h"
#include "ogl/ogl_sub_commands.h"
#include "ogl/opengl_functions.h"
#include "ogl/opengl_state.h"

namespace tandel {

namespace {

constexpr int32_t kUnknownSubCommand = 263;

// The library of a GL, GLU or WGL name, by its exact spelling; null for a sub-command.
const char* PassThroughLibrary(const std::string& name) {
    if (name.rfind("glu", 0) == 0) return "glu32.dll";
    if (name.rfind("wgl", 0) == 0 || name.rfind("gl", 0) == 0) return "opengl32.dll";
    return nullptr;
}

const OglSubCommand* FindSubCommand(const std::string& name) {
    for (std::span<const OglSubCommand> rows : {SceneSubCommands(), ShapeSubCommands(), TextureSubCommands(),
                                                TextAndPickingSubCommands(), SpriteSubCommands(),
                                                ModelSubCommands()}) {
        for (const OglSubCommand& row : rows) {
            if (row.name == name) return &row;
        }
    }
    return nullptr;
}

void FuncOgl(const TParStack& context, bool& handled) {
    handled = true;
    std::string name;
    if (!ReadText(context, name)) return;
    if (const char* library = PassThroughLibrary(name)) return CallLibraryFunction(context, library, name);
    UpperAsciiLetters(name);
    const OglSubCommand* row = FindSubCommand(name);
    if (!row) {
        if (!CallByName("OGL.", name, context)) RaiseError(kUnknownSubCommand, name);
        return;
    }
    if (row->needsInit && !RequireOpenGl()) return;
    GiveIntegerResult(1);
    row->run(context);
    // Reading the arguments left the last one in the result registers.
    if (row->answer == OglAnswer::One) GiveIntegerResult(1);
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::Ogl, FuncOgl},
};

// Only a current context has an error to report.
void ReadGlError() { gResult.resultInt = gOpenGl.context ? int32_t(gOpenGl.api.glGetError()) : 0; }

constexpr SystemVariableBinding kVariables[] = {
    {SystemVariableToken::GlError, ReadGlError},
};

}  // namespace

bool ReadNumbers(const TParStack& context, std::span<double> values) {
    for (double& value : values) {
        if (!ReadNumber(context, value)) return false;
    }
    return true;
}

double ProjectionAspect(int32_t& width, int32_t& height) {
    RECT client{};
    GetClientRect(gOpenGl.window, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    if (height == 0) height = 1;
    if (gSettings.oglW2H > 0) return gSettings.oglW2H;
    return double(width) / double(height);
}

std::span<const FunctionBinding> OpenGlFunctionBindings() { return kFunctions; }
std::span<const SystemVariableBinding> OpenGlSystemVariables() { return kVariables; }

}  // namespace tandel
