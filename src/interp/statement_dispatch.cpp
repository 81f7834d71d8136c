// The table from command token to statement handler, filled from each subsystem's bindings.
#include "interp/statement_dispatch.h"

#include <initializer_list>
#include <span>

#include "db/sql_statements.h"
#include "devices/beep_and_wave_statements.h"
#include "devices/music_statements.h"
#include "devices/port_io.h"
#include "expr/area_statements.h"
#include "expr/array_statements.h"
#include "expr/assignment_statements.h"
#include "expr/declaration_statements.h"
#include "expr/expression_statements.h"
#include "expr/legacy_tables.h"
#include "expr/number_functions.h"
#include "expr/structure_statements.h"
#include "expr/text_coding_functions.h"
#include "ext/dll_functions.h"
#include "graphics/bitmap_copy_statements.h"
#include "graphics/drawing_statements.h"
#include "graphics/font_enumeration.h"
#include "graphics/hard_copy_statements.h"
#include "graphics/paint_target_statements.h"
#include "graphics/picture_saving_statements.h"
#include "graphics/picture_statements.h"
#include "graphics/print_job_statements.h"
#include "graphics/shape_statements.h"
#include "gui/accelerators.h"
#include "gui/console_statements.h"
#include "gui/control_statements.h"
#include "gui/cursor_statements.h"
#include "gui/dde_statements.h"
#include "gui/dialogs.h"
#include "gui/event_register_statements.h"
#include "gui/exit_windows.h"
#include "gui/gdi_object_statements.h"
#include "gui/item_list_statements.h"
#include "gui/menus.h"
#include "gui/print_input_statements.h"
#include "gui/runtime_timer.h"
#include "gui/scroll_bar_statements.h"
#include "gui/sleep_and_beep_statements.h"
#include "gui/subclassing.h"
#include "gui/text_box.h"
#include "gui/user_messages.h"
#include "gui/wait_statements.h"
#include "gui/window_focus.h"
#include "gui/window_geometry_statements.h"
#include "gui/window_messages.h"
#include "gui/window_placement.h"
#include "gui/window_show_state.h"
#include "gui/window_style_words.h"
#include "gui/window_title_statements.h"
#include "interp/control_flow.h"
#include "interp/core_statements.h"
#include "interp/end_statement.h"
#include "interp/error_statements.h"
#include "interp/procedures.h"
#include "system/area_files.h"
#include "system/clipboard.h"
#include "system/directories.h"
#include "system/environment_functions.h"
#include "system/file_management.h"
#include "system/file_slot_statements.h"
#include "system/profile_settings.h"
#include "system/program_functions.h"

namespace tandel {
namespace {

// The value-initialized array maps every token to nullptr until a binding fills it. Bindings are
// written in list order, so when two lists bind the same token, the one later in the list wins
// without notice.
StatementDispatch BuildDispatch() {
    StatementDispatch dispatch{};
    // Each function returns a span over its subsystem's constant binding table. Iterating the
    // initializer list visits these spans one by one.
    for (std::span<const StatementBinding> bindings : {
             CoreStatementBindings(),
             EndStatementBindings(),
             ErrorStatementBindings(),
             ExpressionStatementBindings(),
             DeclarationStatementBindings(),
             AssignmentStatementBindings(),
             ArrayStatementBindings(),
             LegacyTableStatementBindings(),
             ControlFlowStatementBindings(),
             ProcedureStatementBindings(),
             WindowGeometryStatementBindings(),
             WaitStatementBindings(),
             EventRegisterStatementBindings(),
             AcceleratorStatementBindings(),
             UserMessageStatementBindings(),
             RuntimeTimerStatementBindings(),
             CursorStatementBindings(),
             DdeStatementBindings(),
             ExitWindowsStatementBindings(),
             GdiObjectStatementBindings(),
             OdbcStatementBindings(),
             ScrollBarStatementBindings(),
             SleepAndBeepStatementBindings(),
             MusicStatementBindings(),
             BeepAndWaveStatementBindings(),
             WindowFocusStatementBindings(),
             WindowMessageStatementBindings(),
             WindowPlacementStatementBindings(),
             WindowShowStatementBindings(),
             WindowStyleStatementBindings(),
             WindowTitleStatementBindings(),
             PrintInputStatementBindings(),
             ConsoleStatementBindings(),
             TextBoxStatementBindings(),
             NumberStatementBindings(),
             TextCodingStatementBindings(),
             DrawingStatementBindings(),
             ShapeStatementBindings(),
             PaintTargetStatementBindings(),
             PictureStatementBindings(),
             BitmapCopyStatementBindings(),
             PictureSavingStatementBindings(),
             PrintJobStatementBindings(),
             HardCopyStatementBindings(),
             FontEnumerationStatementBindings(),
             FileSlotStatementBindings(),
             FileManagementStatementBindings(),
             ProfileStatementBindings(),
             ProgramStatementBindings(),
             ClipboardStatementBindings(),
             EnvironmentStatementBindings(),
             DirectoryStatementBindings(),
             ItemListStatementBindings(),
             MenuStatementBindings(),
             DialogStatementBindings(),
             ControlStatementBindings(),
             AreaStatementBindings(),
             StructureStatementBindings(),
             AreaFileStatementBindings(),
             DllStatementBindings(),
             PortStatementBindings(),
             SubclassStatementBindings(),
         }) {
        // TokenByte turns the token into an index from 0 to 255, which is always inside the 256
        // entries.
        for (const StatementBinding& binding : bindings) dispatch[TokenByte(binding.token)] = binding.handler;
    }
    return dispatch;
}

}  // namespace

const StatementDispatch& Statements() {
    // A function-local static is built once, on the first call, with initialization that is
    // thread-safe in C++11. Every nested statement loop that calls this later gets the same table
    // without rebuilding it.
    static const StatementDispatch dispatch = BuildDispatch();
    return dispatch;
}

}  // namespace tandel
