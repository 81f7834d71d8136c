// DLL calls and imported functions: @CALLDLL, @CALLADDR, @CALLIMPORTED, @IMPORTDLL,
// @IMPORTFUNCTION, @LOADDLL, FREEDLL and the DLL binding of definition lines.
#include "ext/dll_functions.h"

#include <windows.h>

#include <string>
#include <vector>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/name_case.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "ext/call_engine.h"
#include "ext/dll_errors.h"
#include "ext/export_names.h"
#include "gui/function_results.h"
#include "gui/item_list.h"
#include "interp/errors.h"
#include "system/handles.h"

namespace tandel {

DllRegisters gDll;

namespace {

constexpr std::string_view kListPrefix = "*";

// The module loaded for one call; error 247 when it cannot be loaded.
UniqueModule LoadForCall(const std::string& library) {
    UniqueModule module(LoadLibraryA(library.c_str()));
    if (!module) FailEvaluation(kDllNotLoaded, library);
    return module;
}

// The export's address; error 248 and 0 when it is absent.
uint32_t ExportAddress(HMODULE module, const std::string& name) {
    const uint32_t address = CodeAddress(GetProcAddress(module, name.c_str()));
    if (!address) FailEvaluation(kExportMissing, name);
    return address;
}

void CallWithSetting(uint32_t address, const ArgumentBlock& block) {
    if (const std::optional<uint32_t> eax = CallWithConvention(gSettings.callConv, address, block))
        GiveCallResult(*eax);
}

// DLL name, export name, arguments: the DLL is loaded for this call only.
void FuncCallDll(const TParStack& context, bool& handled) {
    handled = true;
    std::string library, function;
    if (!ReadText(context, library)) return;
    const UniqueModule module = LoadForCall(library);
    if (!module || !ReadText(context, function)) return;
    ArgumentBlock block;
    if (!CollectArguments(context, block)) return;
    if (const uint32_t address = ExportAddress(module.Get(), function)) CallWithSetting(address, block);
}

// Code address, arguments: nothing is checked.
void FuncCallAddress(const TParStack& context, bool& handled) {
    handled = true;
    int32_t address = 0;
    ArgumentBlock block;
    if (ReadInteger(context, address) && CollectArguments(context, block)) CallWithSetting(uint32_t(address), block);
}

// Name in the imported-function table (as written: keys are upper case), arguments.
void FuncCallImported(const TParStack& context, bool& handled) {
    handled = true;
    std::string name;
    if (!ReadText(context, name)) return;
    const uint32_t address = gDll.importedFunctions.Find(name);
    if (!address) return void(FailEvaluation(kUnknownImportedFunction, name));
    ArgumentBlock block;
    if (CollectArguments(context, block)) CallWithSetting(address, block);
}

// Keys are upper-cased with the locale's rules; the table is sorted once the import is done.
void AppendImport(std::string name, uint32_t address) {
    UpperDeclaredName(name);
    gDll.importedFunctions.Append(std::move(name), address);
}

// The export names of a loaded module; false when its export directory is malformed.
bool ExportNamesOf(HMODULE module, std::vector<std::string>& names) {
    const std::optional<size_t> size = MappedImageSize(module);
    return size && ReadExportNames({reinterpret_cast<const uint8_t*>(module), *size}, names);
}

// "*": the names into the item list, the module freed, their number the result.
int32_t ListExports(const std::vector<std::string>& names) {
    int32_t listed = 0;
    for (const std::string& name : names) {
        if (!AppendItemOrRaise(name)) break;
        ++listed;
    }
    return listed;
}

// Another prefix: each export under prefix + name in the table; the module stays loaded.
void ImportExports(HMODULE module, const std::string& prefix, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const uint32_t address = CodeAddress(GetProcAddress(module, name.c_str()));
        if (!address) {
            RaiseError(kExportMissing, name);
            continue;
        }
        AppendImport(prefix + name, address);
    }
    gDll.importedFunctions.Sort();
}

// DLL name, prefix: "*" lists the export names, any other prefix imports them.
void FuncImportDll(const TParStack& context, bool& handled) {
    handled = true;
    std::string library, prefix;
    if (!ReadText(context, library) || !ReadText(context, prefix)) return;
    UniqueModule module(LoadLibraryA(library.c_str()));
    if (!module) return void(FailEvaluation(kDllNotLoaded, library));
    std::vector<std::string> names;
    if (!ExportNamesOf(module.Get(), names)) return GiveIntegerResult(0);
    if (prefix == kListPrefix) return GiveIntegerResult(ListExports(names));
    ImportExports(module.Get(), prefix, names);
    GiveIntegerResult(IntegerOf(module.Release()));
}

// Module handle, export name, alias (empty: the export name): the address under the alias.
void FuncImportFunction(const TParStack& context, bool& handled) {
    handled = true;
    int32_t module = 0;
    std::string name, alias;
    if (!ReadInteger(context, module) || !ReadText(context, name) || !ReadText(context, alias)) return;
    const uint32_t address = ExportAddress(HandleOf<HMODULE>(module), name);
    if (!address) return;
    AppendImport(alias.empty() ? name : alias, address);
    gDll.importedFunctions.Sort();
    GiveIntegerResult(int32_t(address));
}

// File name: loaded for the rest of the run; an empty name gives the previous load.
void FuncLoadDll(const TParStack& context, bool& handled) {
    handled = true;
    if (!ReadArgument(context, EvalMode::FileName)) return;
    const std::string library = gResult.Text();
    if (!library.empty()) {
        gDll.lastLoadedModule = uint32_t(IntegerOf(LoadLibraryA(library.c_str())));
        if (gDll.lastLoadedModule == 0) return void(FailEvaluation(kDllNotLoaded, library));
    }
    GiveIntegerResult(int32_t(gDll.lastLoadedModule));
}

void StmtFreeDll(TParStack& context) {
    int32_t module = 0;
    if (ReadIntegers(context, {&module}, kToLineEnd)) FreeLibrary(HandleOf<HMODULE>(module));
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::FreeDll, StmtFreeDll},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::CallDll, FuncCallDll},
    {FunctionToken::CallAddress, FuncCallAddress},
    {FunctionToken::CallImported, FuncCallImported},
    {FunctionToken::ImportDll, FuncImportDll},
    {FunctionToken::ImportFunction, FuncImportFunction},
    {FunctionToken::LoadDll, FuncLoadDll},
};

}  // namespace

void CallDllBinding(const TParStack& parameters, int32_t count) {
    std::string library, function;
    if (!ReadText(parameters, library)) return;
    const UniqueModule module = LoadForCall(library);
    if (!module || !ReadText(parameters, function)) return;
    const uint32_t address = ExportAddress(module.Get(), function);
    if (!address) return;
    ArgumentBlock block;
    for (int32_t slot = 1; slot <= count; ++slot) block.Add(uint32_t(parameters.integers[size_t(slot)]));
    CallWithSetting(address, block);
}

std::span<const StatementBinding> DllStatementBindings() { return kStatements; }
std::span<const FunctionBinding> DllFunctionBindings() { return kFunctions; }

}  // namespace tandel
