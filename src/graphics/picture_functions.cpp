// The picture functions: ICONCOUNT, CREATEMETAFILE and CLOSEMETAFILE.
#include "graphics/picture_functions.h"

#include <windows.h>
#include <shellapi.h>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "graphics/picture_sources.h"
#include "graphics/picture_state.h"
#include "gui/function_results.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kInvalidFunctionValue = 200;
constexpr UINT kCountIcons = UINT(-1);
constexpr int32_t kHundredthsOfMillimetre = 100;
// The creator that every metafile's description names before the program's own text.
constexpr char kMetafileCreator[] = "Velmora";

// Function 123: file.
void FuncIconCount(const TParStack& context, bool& handled) {
    handled = true;
    if (!ReadArgument(context, EvalMode::FileName)) return;
    const auto count = UINT(uintptr_t(ExtractIconA(GetModuleHandleA(nullptr), gResult.Text().c_str(), kCountIcons)));
    GiveIntegerResult(int32_t(count));
}

// Function 131: file, description, width, height: the DC of a new metafile of that many
// display pixels; an empty name makes one in memory.
void FuncCreateMetafile(const TParStack& context, bool& handled) {
    handled = true;
    if (!ReadArgument(context, EvalMode::FileName)) return;
    std::string file = gResult.Text();
    std::string description;
    int32_t width = 0, height = 0;
    if (!ReadText(context, description) || !ReadIntegers(context, {&width, &height}, ')')) return;
    if (!file.empty() && UpperExtension(file) != ".EMF") file += ".emf";
    std::string fullDescription = kMetafileCreator;
    fullDescription += '\0';
    fullDescription += description;
    fullDescription.append(2, '\0');
    const DisplayDC display;
    const HDC dc = display.Get();
    const RECT frame{0, 0, GetDeviceCaps(dc, HORZSIZE) * width * kHundredthsOfMillimetre / GetDeviceCaps(dc, HORZRES),
                     GetDeviceCaps(dc, VERTSIZE) * height * kHundredthsOfMillimetre / GetDeviceCaps(dc, VERTRES)};
    GiveIntegerResult(IntegerOf(CreateEnhMetaFileA(dc, file.empty() ? nullptr : file.c_str(), &frame, fullDescription.c_str())));
}

// Function 132: metafile DC: the finished metafile.
void FuncCloseMetafile(const TParStack& context, bool& handled) {
    handled = true;
    int32_t dc = 0;
    if (!ReadIntegers(context, {&dc}, ')')) return;
    if (GetObjectType(HandleOf<HGDIOBJ>(dc)) != OBJ_ENHMETADC) {
        FailEvaluation(kInvalidFunctionValue);
        return;
    }
    const HENHMETAFILE metafile = CloseEnhMetaFile(HandleOf<HDC>(dc));
    if (metafile) SetMetafileSize(metafile);
    GiveIntegerResult(IntegerOf(metafile));
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::IconCount, FuncIconCount},
    {FunctionToken::CreateMetafile, FuncCreateMetafile},
    {FunctionToken::CloseMetafile, FuncCloseMetafile},
};

}  // namespace

std::span<const FunctionBinding> PictureFunctionBindings() { return kBindings; }

}  // namespace tandel
