// The function dispatcher: runs the handler of the function token of an '@' operand.
#include "expr/function_dispatch.h"

#include <array>
#include <initializer_list>

#include "db/db_commands.h"
#include "db/sql_statements.h"
#include "devices/joystick.h"
#include "devices/mci_function.h"
#include "devices/port_io.h"
#include "devices/serial_ports.h"
#include "expr/area_functions.h"
#include "expr/array_functions.h"
#include "expr/date_functions.h"
#include "expr/definition_calls.h"
#include "expr/if_function.h"
#include "expr/legacy_tables.h"
#include "expr/list_functions.h"
#include "expr/number_functions.h"
#include "expr/object_functions.h"
#include "expr/parameter_type_function.h"
#include "expr/regex_functions.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "expr/string_functions.h"
#include "expr/text_coding_functions.h"
#include "expr/variable_address.h"
#include "ext/browser_function.h"
#include "ext/callbacks.h"
#include "ext/dll_functions.h"
#include "graphics/drawing_statements.h"
#include "graphics/picture_functions.h"
#include "gui/console_functions.h"
#include "gui/control_list_functions.h"
#include "gui/control_text_functions.h"
#include "gui/create_function.h"
#include "gui/dialogs.h"
#include "gui/event_functions.h"
#include "gui/handle_kind_function.h"
#include "gui/image_list_group.h"
#include "gui/item_list_statements.h"
#include "gui/key_simulation.h"
#include "gui/menus.h"
#include "gui/rich_edit_group.h"
#include "gui/scroll_bar_statements.h"
#include "gui/subclassing.h"
#include "gui/tray_icon_group.h"
#include "gui/tree_and_toolbar_groups.h"
#include "gui/user_messages.h"
#include "gui/window_focus.h"
#include "gui/window_messages.h"
#include "gui/window_placement.h"
#include "gui/window_show_state.h"
#include "gui/window_style_words.h"
#include "net/download_function.h"
#include "net/ftp_function.h"
#include "net/smtp_function.h"
#include "ogl/opengl_functions.h"
#include "system/area_files.h"
#include "system/directories.h"
#include "system/environment_functions.h"
#include "system/file_management.h"
#include "system/file_slot_statements.h"
#include "system/profile_settings.h"
#include "system/program_functions.h"

namespace tandel {
namespace {

// Tokens outside 17..253 never reach a handler, even when a binding names them; DispatchFunction
// checks this range before calling.
constexpr uint8_t kFirstHandledToken = 17;
constexpr uint8_t kLastHandledToken = 253;

using FunctionTable = std::array<FunctionHandler, 256>;

// Fills a table indexed by the token's byte value; a token no group binds keeps a null handler.
// The groups are applied in list order, so if two groups bound the same token, the later group's
// handler would overwrite the earlier one.
FunctionTable BuildTable() {
    FunctionTable table{};
    // Each element of the braced list is the span of bindings one group returns; the outer loop
    // walks the groups, the inner one their bindings.
    for (std::span<const FunctionBinding> bindings : {
             VariableAddressBindings(),
             SettingsBindings(),
             LegacyTableFunctionBindings(),
             HandleKindFunctionBindings(),
             ObjectFunctionBindings(),
             ControlListFunctionBindings(),
             ControlTextFunctionBindings(),
             TreeAndToolbarFunctionBindings(),
             ImageListFunctionBindings(),
             TrayIconFunctionBindings(),
             RichEditFunctionBindings(),
             EventFunctionBindings(),
             UserMessageFunctionBindings(),
             ScrollBarFunctionBindings(),
             WindowFocusFunctionBindings(),
             KeySimulationFunctionBindings(),
             WindowMessageFunctionBindings(),
             WindowPlacementFunctionBindings(),
             WindowShowFunctionBindings(),
             WindowStyleFunctionBindings(),
             ConsoleFunctionBindings(),
             StringFunctionBindings(),
             NumberFunctionBindings(),
             DateFunctionBindings(),
             TextCodingFunctionBindings(),
             RegexFunctionBindings(),
             ListFunctionBindings(),
             ArrayFunctionBindings(),
             ParameterTypeFunctionBindings(),
             IfFunctionBindings(),
             EnvironmentFunctionBindings(),
             ProgramFunctionBindings(),
             DrawingFunctionBindings(),
             FileSlotFunctionBindings(),
             FileManagementFunctionBindings(),
             ProfileFunctionBindings(),
             DirectoryFunctionBindings(),
             ItemListFunctionBindings(),
             MenuFunctionBindings(),
             DialogFunctionBindings(),
             CreateFunctionBindings(),
             BrowserFunctionBindings(),
             PictureFunctionBindings(),
             AreaFunctionBindings(),
             AreaFileFunctionBindings(),
             DatabaseFunctionBindings(),
             DownloadFunctionBindings(),
             SmtpFunctionBindings(),
             FtpFunctionBindings(),
             OdbcFunctionBindings(),
             DllFunctionBindings(),
             SerialPortFunctionBindings(),
             PortFunctionBindings(),
             JoystickFunctionBindings(),
             OpenGlFunctionBindings(),
             IntersectFunctionBindings(),
             CallbackFunctionBindings(),
             SubclassFunctionBindings(),
             MciFunctionBindings(),
         }) {
        for (const FunctionBinding& binding : bindings) table[uint8_t(binding.token)] = binding.handler;
    }
    return table;
}

// Built on the first dispatch only; every later call reuses the same table.
const FunctionTable& Functions() {
    static const FunctionTable table = BuildTable();
    return table;
}

}  // namespace

void DispatchFunction(const TParStack& context, uint8_t token) {
    // Cleared before the handler runs, so a result left Float or untyped by a handler that wrote
    // no float reads 0 rather than an earlier evaluation's float.
    gResult.resultFloat = 0.0;
    // Only a handler sets this; when no handler runs it stays false and the token falls through to
    // the definition paths below.
    bool handled = false;
    const FunctionHandler handler = Functions()[token];
    // A null entry or a token outside the handled range skips the handler without an error of its
    // own.
    if (handler && token >= kFirstHandledToken && token <= kLastHandledToken) handler(context, handled);
    // Runs whether or not a handler ran or succeeded: any type other than Float or None gets its
    // integer as its float, e.g. a Long 7 reads 7.0 as a float.
    if (gResult.resultType != ValueType::Float && gResult.resultType != ValueType::None)
        gResult.resultFloat = gResult.resultInt;
    // A failed handler stops here with its error already set; only unhandled, unfailed tokens go
    // on.
    if (handled || gResult.failed) return;
    // A definition parameter token reads its slot through the caller's context; every other
    // unhandled token is taken as a call of a definition line.
    if (IsDefinitionParameterToken(token)) return ReadDefinitionParameter(context, token);
    CallDefinitionLine(context);
}

}  // namespace tandel
