// Reading the file arguments of statements and functions: slot numbers and file names.
#include "system/file_arguments.h"

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kFileNumberOutOfRange = 210;

// The unread rest of the current line, which TakeNumberSign consumes from and ReadSlotOrName peeks
// at.
std::string_view& LineRest() { return gInterpreter.lineRest; }

FileSlot* SlotOfNumber(int32_t number) {
    // Raises 210 and returns null for any number ValidSlotNumber rejects, so every caller must
    // check the pointer.
    if (ValidSlotNumber(number)) return &gFiles.slots[size_t(number)];
    RaiseError(kFileNumberOutOfRange);
    return nullptr;
}

}  // namespace

bool TakeNumberSign() {
    std::string_view& rest = LineRest();
    if (rest.empty() || rest.front() != '#') return false;
    rest.remove_prefix(1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return true;
}

FileSlot* ReadFileSlot(const TParStack& context, char delimiter) {
    // The '#' is optional here, so "#3" and "3" read the same slot.
    TakeNumberSign();
    EvaluateExpression(context, delimiter, EvalMode::Numeric);
    if (gResult.failed) return nullptr;
    return SlotOfNumber(gResult.resultInt);
}

std::optional<std::string> ReadFileName(const TParStack& context, char delimiter) {
    EvaluateExpression(context, delimiter, EvalMode::FileName);
    if (gResult.failed) return std::nullopt;
    return gResult.Text();
}

std::optional<SlotOrName> ReadSlotOrName(const TParStack& context, char delimiter) {
    if (TakeNumberSign()) {
        FileSlot* slot = ReadFileSlot(context, delimiter);
        if (!slot) return std::nullopt;
        return SlotOrName(slot);
    }
    // Only a literal has escapes; read as a file name, its backslashes stay.
    const bool literalFirst = !LineRest().empty() && LineRest().front() == '"';
    EvaluateExpression(context, delimiter, literalFirst ? EvalMode::FileName : EvalMode::AnyType);
    if (gResult.failed) return std::nullopt;
    // A string result names a file. Any other type is taken as a slot number through its integer
    // value, so a number never names a file.
    if (gResult.resultType == ValueType::String) return SlotOrName(gResult.Text());
    FileSlot* slot = SlotOfNumber(gResult.resultInt);
    if (!slot) return std::nullopt;
    return SlotOrName(slot);
}

const std::string& NameOf(const SlotOrName& file) {
    // The reference points into the slot or into the variant, so it lives only as long as they do.
    if (const auto* slot = std::get_if<FileSlot*>(&file)) return (*slot)->name;
    return std::get<std::string>(file);
}

}  // namespace tandel
