// Carries out the script's steps in order while the runtime runs, each as soon as it can be done.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "deadline.h"
#include "picture_files.h"
#include "remote_buffer.h"
#include "runtime_session.h"
#include "script_steps.h"
#include "transcript.h"

namespace tandel::testdriver {

class StepRunner {
public:
    StepRunner(RuntimeSession& session, const std::vector<Step>& steps, const PictureFiles& pictures,
               Transcript& transcript)
        : session_(session), steps_(steps), pictures_(pictures), transcript_(transcript), buffer_(session.Process()) {}

    // Does every step that can be done now.
    void Poll();
    // The number (from 1) of the first step not done; nullopt when all are done.
    std::optional<size_t> PendingStep() const;

private:
    struct Attempt;
    // False while the step must wait: for the main window or its target, a debug line, an item, or
    // the end of a sleep.
    bool TryStep(const Step& step);
    HWND MainWindow();

    RuntimeSession& session_;
    const std::vector<Step>& steps_;
    PictureFiles pictures_;
    Transcript& transcript_;
    size_t next_ = 0;
    size_t unreadDebugLine_ = 0;  // where the next wait starts looking
    std::optional<Deadline> sleepEnd_;
    HWND mainWindow_ = nullptr;
    RemoteBuffer buffer_;  // for the controls' messages that carry pointers
};

}  // namespace tandel::testdriver
