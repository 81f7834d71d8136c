// The system variables of drawing: the draw DC, the mirror DC and the current font.
#include "graphics/drawing_system_variables.h"

#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "graphics/drawing_contexts.h"
#include "graphics/drawing_objects.h"

namespace tandel {
namespace {

void Give(const void* handle) { gResult.resultInt = IntegerOf(handle); }

constexpr SystemVariableBinding kBindings[] = {
    {SystemVariableToken::DrawDC, [] { Give(DrawDC()); }},
    {SystemVariableToken::MirrorDC, [] { Give(MirrorDC()); }},
    {SystemVariableToken::CurrentFont, [] { Give(CurrentProgramFont()); }},
};

}  // namespace

std::span<const SystemVariableBinding> DrawingSystemVariables() { return kBindings; }

}  // namespace tandel
