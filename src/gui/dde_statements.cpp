// DDE conversations with another program: DDEINITIATE, DDEEXECUTE and DDETERMINATE.
#include "gui/dde_statements.h"

#include <windows.h>
#include <dde.h>

#include <cstring>
#include <string>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/event_registers.h"
#include "gui/main_window.h"
#include "gui/window_registers.h"
#include "system/handles.h"

namespace tandel {
namespace {

// A window that does not answer the broadcast within this time is skipped, so that one hung
// program cannot stop the runtime.
constexpr UINT kInitiateTimeoutMs = 1000;
// A partner that has not acknowledged a command within this time never will.
constexpr DWORD kAcknowledgeTimeoutMs = 3000;

struct GlobalMemoryTraits {
    static HGLOBAL Invalid() { return nullptr; }
    static void Close(HGLOBAL memory) { GlobalFree(memory); }
};
using UniqueGlobalMemory = UniqueHandle<HGLOBAL, GlobalMemoryTraits>;

bool ReadText(const TParStack& context, char delimiter, std::string& text) {
    EvaluateExpression(context, delimiter, EvalMode::StringExpected);
    if (gResult.failed) return false;
    text = gResult.Text();
    return true;
}

// application, topic: the partner is whoever answers with WM_DDE_ACK (the window procedure
// records it while the broadcast is being sent).
void StmtDdeInitiate(TParStack& context) {
    std::string application, topic;
    if (!ReadText(context, ',', application) || !ReadText(context, kToLineEnd, topic)) return;
    const ATOM applicationAtom = GlobalAddAtomA(application.c_str());
    const ATOM topicAtom = GlobalAddAtomA(topic.c_str());
    SendMessageTimeoutA(HWND_BROADCAST, WM_DDE_INITIATE, WPARAM(gWindows.currentWindow),
                        MAKELPARAM(applicationAtom, topicAtom), SMTO_ABORTIFHUNG, kInitiateTimeoutMs, nullptr);
    GlobalDeleteAtom(applicationAtom);
    GlobalDeleteAtom(topicAtom);
}

UniqueGlobalMemory SharedCopy(const std::string& text) {
    UniqueGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1));
    if (void* bytes = memory ? GlobalLock(memory.Get()) : nullptr) {
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(memory.Get());
    }
    return memory;
}

// Pumps the queue until a WM_DDE_ACK arrives, which is taken off and not dispatched; gives up
// after the time-out. WM_QUIT ends the program here as in every other pump.
void AwaitAcknowledgement() {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_DDE_ACK) {
                FreeDDElParam(WM_DDE_ACK, message.lParam);
                return;
            }
            if (message.message == WM_QUIT) EndProgramOnQuit();
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        const DWORD waited = GetTickCount() - start;
        if (waited >= kAcknowledgeTimeoutMs) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kAcknowledgeTimeoutMs - waited, QS_ALLINPUT);
    }
}

// command: without a partner nothing is sent, since no answer could come.
void StmtDdeExecute(TParStack& context) {
    std::string command;
    if (!ReadText(context, kToLineEnd, command) || !gEvents.ddePartner) return;
    const UniqueGlobalMemory block = SharedCopy(command);
    if (!block) return;
    if (PostMessageA(gEvents.ddePartner, WM_DDE_EXECUTE, WPARAM(gWindows.currentWindow), LPARAM(block.Get())))
        AwaitAcknowledgement();
}

void StmtDdeTerminate(TParStack&) {
    if (gEvents.ddePartner) PostMessageA(gEvents.ddePartner, WM_DDE_TERMINATE, WPARAM(gWindows.currentWindow), 0);
    gEvents.ddePartner = nullptr;
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::DdeTerminate, StmtDdeTerminate},
    {StatementToken::DdeExecute, StmtDdeExecute},
    {StatementToken::DdeInitiate, StmtDdeInitiate},
};

}  // namespace

std::span<const StatementBinding> DdeStatementBindings() { return kBindings; }

}  // namespace tandel
