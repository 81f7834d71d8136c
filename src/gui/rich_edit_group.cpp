// The sub-command group "RTF." and its four entries with the standard calling convention,
// each taking (window, zero-terminated file name) and returning 0 or a Windows error code.
#include "gui/rich_edit_group.h"

#include <windows.h>

#include <string>

#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "gui/message_pump.h"
#include "gui/rich_edit_files.h"
#include "gui/sub_command_groups.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

// Raised before the file name is read, so the entries never see a handle that is not a window.
constexpr int32_t kNoWindowObject = 307;

// Each entry is a plain __stdcall function, so the system variables below can give out its address
// for calls by address. The Windows error code comes back as a signed 32-bit result.
int32_t __stdcall LoadRtfFileEntry(HWND edit, const char* file) {
    return int32_t(LoadRichEditFile(edit, file, RichEditFormat::Rtf));
}
int32_t __stdcall SaveRtfFileEntry(HWND edit, const char* file) {
    return int32_t(SaveRichEditFile(edit, file, RichEditFormat::Rtf));
}
int32_t __stdcall LoadTextFileEntry(HWND edit, const char* file) {
    return int32_t(LoadRichEditFile(edit, file, RichEditFormat::Text));
}
int32_t __stdcall SaveTextFileEntry(HWND edit, const char* file) {
    return int32_t(SaveRichEditFile(edit, file, RichEditFormat::Text));
}

using FileEntry = int32_t(__stdcall*)(HWND, const char*);

// rich edit, file
void RunFileEntry(const TParStack& context, FileEntry entry) {
    int32_t edit = 0;
    // The window comes first; a failed read leaves the function without calling any entry.
    if (!ReadInteger(context, edit)) return;
    if (!IsWindow(HandleOf<HWND>(edit))) return RaiseError(kNoWindowObject);
    if (!ReadArgument(context, EvalMode::FileName)) return;
    // Copied out of the result register so that the entry gets a zero-terminated name that stays
    // valid during the call.
    const std::string file = gResult.Text();
    const int32_t result = entry(HandleOf<HWND>(edit), file.c_str());
    // Pending messages are handled before the result is given, unless fast mode is on.
    if (!gInterpreter.fastMode) PumpMessages();
    GiveIntegerResult(result);
}

void RtfLoadText(const TParStack& context) { RunFileEntry(context, LoadTextFileEntry); }
void RtfLoadRtf(const TParStack& context) { RunFileEntry(context, LoadRtfFileEntry); }
void RtfSaveText(const TParStack& context) { RunFileEntry(context, SaveTextFileEntry); }
void RtfSaveRtf(const TParStack& context) { RunFileEntry(context, SaveRtfFileEntry); }

// RunSubCommand upper-cases the name it reads before matching, so these names must stay upper
// case.
constexpr SubCommand kCommands[] = {
    {"LOADTEXT", RtfLoadText},
    {"LOADRTF", RtfLoadRtf},
    {"SAVETEXT", RtfSaveText},
    {"SAVERTF", RtfSaveRtf},
};

void FuncRichEdit(const TParStack& context, bool& handled) {
    // Set before dispatching, so an unknown sub-command counts as handled; RunSubCommand raises
    // its error.
    handled = true;
    RunSubCommand("RTF.", kCommands, context);
}

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::RichEdit, FuncRichEdit},
};

// The entry's address becomes the integer result, for programs that call the entry directly.
void GiveAddress(FileEntry entry) { gResult.resultInt = int32_t(reinterpret_cast<uintptr_t>(entry)); }

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::LoadRtfEntry, [] { GiveAddress(LoadRtfFileEntry); }},
    {SystemVariableToken::SaveRtfEntry, [] { GiveAddress(SaveRtfFileEntry); }},
    {SystemVariableToken::LoadTextEntry, [] { GiveAddress(LoadTextFileEntry); }},
    {SystemVariableToken::SaveTextEntry, [] { GiveAddress(SaveTextFileEntry); }},
};

}  // namespace

std::span<const FunctionBinding> RichEditFunctionBindings() { return kFunctions; }

std::span<const SystemVariableBinding> RichEditSystemVariables() { return kSystemVariables; }

}  // namespace tandel
