// Print jobs: STARTPRINT, NEWPAGE and ENDPRINT, and the end of a job the program left open.
#include "graphics/print_job_statements.h"

#include <windows.h>
#include <commdlg.h>

#include <optional>
#include <string>

#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "graphics/drawing_contexts.h"
#include "graphics/drawing_objects.h"
#include "graphics/drawing_state.h"
#include "graphics/printer_pages.h"
#include "gui/message_pump.h"
#include "gui/window_registers.h"
#include "interp/errors.h"
#include "interp/registers.h"
#include "interp/shutdown.h"

namespace tandel {
namespace {

constexpr int32_t kStartPrintMissing = 120;
constexpr int32_t kCannotPrint = 235;
constexpr int32_t kForbiddenWhilePainting = 249;
constexpr size_t kDocumentNameLength = 32;
constexpr char kDefaultDocumentName[] = "DruckSeite";
constexpr char kDialogMark = '*';
// The program draws on 640 x 960 units, each "PRINTRES" printer units.
constexpr int32_t kPageUnitsWide = 640;
constexpr int32_t kPageUnitsHigh = 960;
constexpr WORD kDialogLastPage = 100;

// The printer DC STARTPRINT made; set "PDC" may point drawing elsewhere meanwhile.
struct PrintJobRegisters {
    UniqueDc printer;
};
PrintJobRegisters gPrintJob;

void SetPageCoordinates(HDC printer) {
    const int32_t resolution = PrintResolution();
    MapOntoPage(printer, {kPageUnitsWide * resolution, kPageUnitsHigh * resolution});
}

std::string DocumentName(std::string name) {
    if (name.size() > kDocumentNameLength) name.resize(kDocumentNameLength);
    return name.empty() ? kDefaultDocumentName : name;
}

// The printer the user picks; none when the dialog is cancelled. The dialog's device
// descriptions are the caller's to free.
std::optional<UniqueDc> PrinterFromDialog() {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = gWindows.currentWindow;
    dialog.Flags = PD_RETURNDC | PD_PRINTSETUP | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nFromPage = 1;
    dialog.nToPage = kDialogLastPage;
    dialog.nMinPage = 1;
    dialog.nMaxPage = kDialogLastPage;
    dialog.nCopies = 1;
    const bool chosen = PrintDlgA(&dialog);
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
    if (!chosen) return std::nullopt;
    return UniqueDc(dialog.hDC);
}

void EndDocument(HDC printer) {
    DeselectRuntimeObjects(printer);
    EndPage(printer);
    EndDoc(printer);
}

// ENDPRINT's work: the printer DC's document ends, the runtime's DC goes, drawing comes home.
void EndPrinting() {
    const HDC printer = HandleOf<HDC>(gSettings.printerDc);
    EndDocument(printer);
    if (gPrintJob.printer.Get() == printer) gPrintJob.printer.Reset();
    gSettings.printerDc = 0;
    SelectOwedObjectsAtHome();
}

// At the end of the run, normal or fatal: a job still open is printed, not lost.
void EndLeftJob() {
    if (PrintJobRunning()) EndPrinting();
    if (gPrintJob.printer) EndDocument(gPrintJob.printer.Get());
    gPrintJob.printer.Reset();
}

// Token 237: [name]. A leading "*" picks the printer in the print dialog.
void StmtStartPrint(TParStack& context) {
    std::string name;
    if (ArgumentPresent(gInterpreter.lineRest)) {
        EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
        if (gResult.failed) return;
        name = gResult.Text();
    }
    if (gDrawing.paint.open) return RaiseError(kForbiddenWhilePainting, "STARTPRINT");
    const bool withDialog = !name.empty() && name.front() == kDialogMark;
    if (withDialog) name.erase(0, 1);
    name = DocumentName(std::move(name));
    std::optional<UniqueDc> printer = withDialog ? PrinterFromDialog() : std::optional(DefaultPrinterDC());
    if (!printer) return;
    if (!*printer || !BeginDocument(printer->Get(), name.c_str())) return RaiseError(kCannotPrint);
    if (PrintJobRunning()) EndPrinting();
    PumpMessages();
    SetPageCoordinates(printer->Get());
    gPrintJob.printer = std::move(*printer);
    gSettings.printerDc = IntegerOf(gPrintJob.printer.Get());
    RegisterShutdownStep(ShutdownStage::PrintJob, EndLeftJob);
}

// Token 83. A new page may forget the DC's state: its coordinates and the font come back.
void StmtNewPage(TParStack&) {
    if (!PrintJobRunning()) return RaiseError(kStartPrintMissing);
    const HDC printer = DrawDC();
    EndPage(printer);
    StartPage(printer);
    SetPageCoordinates(printer);
    if (const HFONT font = CurrentProgramFont()) SelectObject(printer, font);
}

// Token 238.
void StmtEndPrint(TParStack&) {
    if (!PrintJobRunning()) return RaiseError(kStartPrintMissing);
    EndPrinting();
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::StartPrint, StmtStartPrint},
    {StatementToken::NewPage, StmtNewPage},
    {StatementToken::EndPrint, StmtEndPrint},
};

}  // namespace

std::span<const StatementBinding> PrintJobStatementBindings() { return kBindings; }

}  // namespace tandel
