// The system variables of drawing: the draw DC, the mirror DC, the current font, the printer's
// DC and the printing flag, the memory bitmap's DC and the picture and metafile registers.
#include "graphics/drawing_system_variables.h"

#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "graphics/drawing_contexts.h"
#include "graphics/drawing_objects.h"
#include "graphics/picture_state.h"

namespace tandel {
namespace {

void Give(const void* handle) { gResult.resultInt = IntegerOf(handle); }

constexpr SystemVariableBinding kBindings[] = {
    {SystemVariableToken::DrawDC, [] { Give(DrawDC()); }},
    {SystemVariableToken::MirrorDC, [] { Give(MirrorDC()); }},
    {SystemVariableToken::CurrentFont, [] { Give(CurrentProgramFont()); }},
    {SystemVariableToken::PrinterDC, [] { gResult.resultInt = gSettings.printerDc; }},
    {SystemVariableToken::Printing, [] { gResult.resultInt = PrintJobRunning() ? 1 : 0; }},
    {SystemVariableToken::MemoryBitmapDC, [] { Give(gPictures.memory.dc.Get()); }},
    {SystemVariableToken::PictureWidth, [] { gResult.resultInt = gPictures.info.width; }},
    {SystemVariableToken::PictureHeight, [] { gResult.resultInt = gPictures.info.height; }},
    {SystemVariableToken::PictureBits, [] { gResult.resultInt = gPictures.info.bitsPerPixel; }},
    {SystemVariableToken::PictureColours, [] { gResult.resultInt = gPictures.info.colours; }},
    {SystemVariableToken::PictureScale, [] { gResult.resultFloat = gPictures.info.scale; }},
    {SystemVariableToken::MetafileWidth, [] { gResult.resultInt = gPictures.metafileWidth; }},
    {SystemVariableToken::MetafileHeight, [] { gResult.resultInt = gPictures.metafileHeight; }},
};

}  // namespace

std::span<const SystemVariableBinding> DrawingSystemVariables() { return kBindings; }

}  // namespace tandel
