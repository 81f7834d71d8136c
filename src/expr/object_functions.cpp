// NEW and method calls: the functions through which programs make and use objects.
#include "expr/object_functions.h"

#include <string>
#include <string_view>

#include "expr/member_resolver.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "expr/structure_tables.h"
#include "interp/label_search.h"
#include "interp/procedures.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kClassNotFound = 135;

// NEW takes the first definition of a name.
int32_t FindFirstStructure(const std::string& name) {
    const std::vector<TStruktur>& structures = gStructures.structures;
    for (size_t n = 0; n < structures.size(); ++n) {
        const TStruktur& entry = structures[n];
        if (entry.name == name && (entry.kind == 's' || entry.kind == 'o')) return int32_t(n);
    }
    return 0;
}

// Function 245: class name [, constructor arguments]. The result only marks what to create
// (kind 'n'); the assignment or VAR that receives it creates the object.
void FuncNew(const TParStack&, bool& handled) {
    handled = true;
    const std::string_view rest = gInterpreter.lineRest;
    const size_t comma = rest.find(',');
    std::string name(TrimBlanks(rest.substr(0, comma)));
    UpperAsciiLetters(name);
    gStructures.pendingConstructorArguments = comma == std::string_view::npos ? std::string() : std::string(rest.substr(comma + 1));
    gInterpreter.lineRest = {};
    const int32_t number = FindFirstStructure(name);
    if (number == 0) return void(FailEvaluation(kClassNotFound, name));
    gResult.resultInt = number;
    gResult.Text() = name;
    gResult.resultType = ValueType::Object;
    gResult.resultAreaKind = 'n';
}

// Function 19: object#.method : arguments. The arguments are evaluated before the method's
// object becomes the prefix, so that names beginning with '.' among them are the caller's.
void FuncMethodCall(const TParStack& context, bool& handled) {
    handled = true;
    const std::string_view rest = gInterpreter.lineRest;
    const size_t colon = rest.find(':');
    const std::string method = std::string(TrimBlanks(rest.substr(0, colon))) + '@';
    gInterpreter.lineRest = colon == std::string_view::npos ? std::string_view() : TrimBlanks(rest.substr(colon + 1));
    const std::string_view arguments = gInterpreter.lineRest;
    if (!ReadMemberValue(context, method, EvalMode::AnyType)) return;
    const int32_t methodLine = gResult.resultInt;
    const std::string object = gResult.Text();
    gInterpreter.lineRest = arguments;
    // A call inside a print list: the list goes on after the call's own arguments.
    const bool listExhausted = gResult.argsExhausted;
    TParStack record;
    const int32_t count = arguments.empty() ? 0 : EvaluateArguments(context, record);
    gResult.argsExhausted = listExhausted;
    if (gResult.failed) return;
    const ObjectContextScope objectContext(object);
    RunNested(methodLine, record, count);
}

constexpr FunctionBinding kBindings[] = {
    {FunctionToken::MethodCall, FuncMethodCall},
    {FunctionToken::New, FuncNew},
};

}  // namespace

std::span<const FunctionBinding> ObjectFunctionBindings() { return kBindings; }

}  // namespace tandel
