// What the picture statements read and check alike.
#include "graphics/picture_arguments.h"

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "interp/registers.h"

namespace tandel {
// Reads "x, y" up to '-' and then "width, height" up to `last`; if the first pair fails, the
// second is never read.
bool ReadPictureArea(const TParStack& context, PictureArea& area, char last) {
    return ReadIntegers(context, {&area.x, &area.y}, '-') && ReadIntegers(context, {&area.width, &area.height}, last);
}

bool ReadModeAndColour(const TParStack& context, int32_t& mode, int32_t& colour) {
    // Set before the check, so a mode given alone leaves the colour at kCornerColour.
    colour = kCornerColour;
    if (!AnotherArgumentFollows()) return ReadIntegers(context, {&mode}, kToLineEnd);
    return ReadIntegers(context, {&mode, &colour}, kToLineEnd);
}

std::optional<TextOrNumber> ReadTextOrNumber(const TParStack& context, char delimiter) {
    // Only a literal has escapes; read as a file name, its backslashes stay.
    const std::string_view rest = gInterpreter.lineRest;
    // The mode depends only on the first character left on the line, so a path held in a variable
    // is evaluated as any type.
    const bool literalFirst = !rest.empty() && rest.front() == '"';
    EvaluateExpression(context, delimiter, literalFirst ? EvalMode::FileName : EvalMode::AnyType);
    if (gResult.failed) return std::nullopt;
    TextOrNumber value;
    value.isText = gResult.resultType == ValueType::String;
    value.text = gResult.Text();
    // Both fields are filled whatever the type; callers must look at isText to know which one
    // holds the value.
    value.number = gResult.resultInt;
    return value;
}

SourceDC::SourceDC(HBITMAP bitmap) {
    // The memory bitmap gets no DC of its own, so Get returns that bitmap's DC; a null bitmap
    // still gets its own DC.
    if (!bitmap || bitmap != gPictures.memory.bitmap.Get()) own_.emplace(bitmap);
}

}  // namespace tandel
