// OUTPORT, OUTPORTW, INPORT and INPORTW: the program's access to hardware I/O ports. Where the
// system refuses the access the program goes on: a read gives all bits set, and a warning
// names the port and, for a write, the value.
#include "devices/port_io.h"

#include <string>

#include "devices/port_access.h"
#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "gui/function_results.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kRefusedAccess = 200;

using PortWrite = PortTransfer (*)(uint16_t, uint32_t);
using PortRead = PortTransfer (*)(uint16_t);

void WarnIfRefused(const PortTransfer& transfer, std::string detail) {
    if (transfer.refused) RaiseWarning(kRefusedAccess, " (Port " + detail + ")");
}

void WritePort(TParStack& context, PortWrite write) {
    int32_t port = 0;
    int32_t value = 0;
    if (!ReadIntegers(context, {&port, &value}, kToLineEnd)) return;
    const PortTransfer transfer = write(uint16_t(port), uint32_t(value));
    WarnIfRefused(transfer, std::to_string(uint16_t(port)) + ", " + std::to_string(transfer.value));
}

void ReadPort(const TParStack& context, bool& handled, PortRead read) {
    int32_t port = 0;
    if (!ReadIntegers(context, {&port}, ')')) return;
    const PortTransfer transfer = read(uint16_t(port));
    WarnIfRefused(transfer, std::to_string(uint16_t(port)));
    GiveIntegerResult(int32_t(transfer.value));
    handled = true;
}

// Token 104: port, value; the low 8 bits go out.
void StmtPortOutByte(TParStack& context) { WritePort(context, WritePortByte); }
// Token 252: port, value; the low 16 bits go out.
void StmtPortOutWord(TParStack& context) { WritePort(context, WritePortWord); }
// Token 88.
void FuncPortInByte(const TParStack& context, bool& handled) { ReadPort(context, handled, ReadPortByte); }
// Token 250.
void FuncPortInWord(const TParStack& context, bool& handled) { ReadPort(context, handled, ReadPortWord); }

constexpr StatementBinding kStatements[] = {
    {StatementToken::PortOutByte, StmtPortOutByte},
    {StatementToken::PortOutWord, StmtPortOutWord},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::PortInByte, FuncPortInByte},
    {FunctionToken::PortInWord, FuncPortInWord},
};

}  // namespace

std::span<const StatementBinding> PortStatementBindings() { return kStatements; }
std::span<const FunctionBinding> PortFunctionBindings() { return kFunctions; }

}  // namespace tandel
