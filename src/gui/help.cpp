// Help files: classic help through WinHelp, compiled HTML help through the HTML help control.
#include "gui/help.h"

#include <algorithm>
#include <cctype>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

// The look-up reads the keyword link passed as its data argument, so this command and KeywordLink
// go together.
constexpr UINT kHtmlKeywordLookup = 0x000D;  // HH_KEYWORD_LOOKUP

// The HTML help control's keyword link (HH_AKLINK): 32 bytes in a 32-bit process.
struct KeywordLink {
    // The help control reads this byte count to recognise the structure, so it must stay the
    // structure's own size.
    int size = sizeof(KeywordLink);
    BOOL reserved = FALSE;
    const char* keywords = nullptr;
    const char* url = nullptr;
    const char* messageText = nullptr;
    const char* messageTitle = nullptr;
    const char* window = nullptr;
    // With no matching keyword, the control shows its index instead of failing without a word.
    BOOL indexOnFail = TRUE;
};
// This stops the build wherever the fields would not pack into 32 bytes, for example with 8-byte
// pointers.
static_assert(sizeof(KeywordLink) == 32);

using HtmlHelpFunction = HWND(WINAPI*)(HWND, const char*, UINT, DWORD_PTR);

// Only the last four characters are compared, after upper-casing: "Guide.hlp" gives ".HLP" and is
// classic; "guide.chm" is not; a name under four characters is never classic.
bool IsClassicHelpFile(const std::string& file) {
    if (file.size() < 4) return false;
    std::string extension = file.substr(file.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return extension == ".HLP";
}

// The HTML help control is loaded on the first request and stays for the rest of the run.
HtmlHelpFunction HtmlHelpEntry() {
    // A function-local static is loaded once, on the first call. A failed load stays null, so
    // every later request also gets null without trying again.
    static const HMODULE control = LoadLibraryA("hhctrl.ocx");
    if (!control) return nullptr;
    // Going through void* turns the FARPROC into the HtmlHelpA signature. A missing export gives
    // null.
    return reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(control, "HtmlHelpA")));
}

}  // namespace

// Examples: ("app.hlp", "?") gives help on help with no topic; ("app.hlp", "*") gives the
// contents; ("app.hlp", "print") gives a partial-key search for "print"; ("app.chm", anything)
// gives a keyword look-up.
HelpCall ChooseHelpCall(const std::string& file, const std::string& topic) {
    if (!IsClassicHelpFile(file)) return {HelpKind::Html, kHtmlKeywordLookup, true};
    if (topic == "?") return {HelpKind::Classic, HELP_HELPONHELP, false};
    if (topic == "*") return {HelpKind::Classic, HELP_CONTENTS, false};
    return {HelpKind::Classic, HELP_PARTIALKEY, true};
}

void StmtHelp(TParStack& context) {
    // The file ends at the comma and the topic runs to the line end. A failure in either returns
    // before any help window is asked for.
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return;
    const std::string file = gResult.Text();
    EvaluateExpression(context, kToLineEnd, EvalMode::StringExpected);
    if (gResult.failed) return;
    const std::string topic = gResult.Text();
    const HelpCall call = ChooseHelpCall(file, topic);
    if (call.kind == HelpKind::Classic) {
        WinHelpA(gWindows.currentWindow, file.c_str(), call.command,
                 call.withTopic ? reinterpret_cast<ULONG_PTR>(topic.c_str()) : 0);
        return;
    }
    const HtmlHelpFunction htmlHelp = HtmlHelpEntry();
    // When the help control cannot be loaded, the statement does nothing and raises no error.
    if (!htmlHelp) return;
    KeywordLink link;
    link.keywords = topic.c_str();
    // Both link and topic are locals, so the pointers handed over stay valid until the call
    // returns.
    htmlHelp(gWindows.currentWindow, file.c_str(), call.command, reinterpret_cast<DWORD_PTR>(&link));
}

}  // namespace tandel
