// Watches the runtime's top-level windows and answers each new dialog once, as the script says.
#pragma once

#include <windows.h>

#include <set>
#include <string>

#include "answer_script.h"
#include "deadline.h"
#include "runtime_session.h"
#include "transcript.h"

namespace tandel::testdriver {

class WindowWatcher {
public:
    WindowWatcher(RuntimeSession& session, AnswerScript& script, Transcript& transcript)
        : session_(session), script_(script), transcript_(transcript) {}

    // Looks once at the runtime's visible windows; called whenever the runtime is running.
    void Poll(const Deadline& deadline);

private:
    void HandleDialog(HWND dialog, const Deadline& deadline);
    void HandleMessageBox(HWND box, const Deadline& deadline);
    void HandleFileDialog(HWND dialog);
    void HandleReadyDialog(const std::string& kind, HWND dialog);

    RuntimeSession& session_;
    AnswerScript& script_;
    Transcript& transcript_;
    // An answered dialog may stay visible for a moment; it is answered only once.
    std::set<HWND> answered_;
};

}  // namespace tandel::testdriver
