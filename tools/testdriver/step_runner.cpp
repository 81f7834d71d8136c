// Carries out the script's steps in order while the runtime runs, each as soon as it can be done.
#include "step_runner.h"

#include "control_actions.h"
#include "control_reading.h"
#include "runtime_windows.h"
#include "window_capture.h"
#include "window_input.h"
#include "window_queries.h"

namespace tandel::testdriver {
namespace {

// Class name that marks the runtime's main window among its visible top-level windows.
// FindMainWindow takes the first window whose class name matches it exactly.
constexpr const char* kMainWindowClass = "FENSTER";
// A capture is repeated until it matches, for at most this long: another process's drawing
// reaches the screen with a delay.
constexpr DWORD kPictureSettleMs = 1000;
// A new expected picture is taken once this many captures in a row are the same.
constexpr int kSameCapturesForUpdate = 3;
// Pause between two captures, both while waiting for a match and while waiting for the picture to
// settle. With the 1000 ms limit, one wait makes at most about twenty captures.
constexpr DWORD kCaptureIntervalMs = 50;

// The system's class name for popup menus. A PopupStep waits until the runtime owns a visible
// top-level window of this class.
constexpr const char* kPopupMenuClass = "#32768";

// Returns the first visible top-level window of the process whose class name equals className, in
// the order VisibleTopLevelWindowsOf gives them, or nullptr when there is none.
HWND FindWindowOfClass(DWORD processId, const char* className) {
    for (HWND window : VisibleTopLevelWindowsOf(processId))
        if (ClassNameOf(window) == className) return window;
    return nullptr;
}

// The menu loop of the runtime takes key messages from its whole queue, whatever their window.
void PostKey(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    // A key-up lParam with a repeat count of one and the previous-state and transition bits set,
    // as the system sets them for a release.
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// Called again whenever the cached handle in MainWindow is gone or hidden.
HWND FindMainWindow(DWORD processId) {
    for (HWND window : VisibleTopLevelWindowsOf(processId))
        if (ClassNameOf(window) == kMainWindowClass) return window;
    return nullptr;
}

// Result of CompareUntilMatch: the ComparePictures outcome, which is kPicturesMatch on success,
// and the capture it came from. PictureStep saves that capture as the captured picture.
struct Comparison {
    std::string outcome;
    Picture capture;  // the one compared last
};

// Returns on the first match. Otherwise it returns the last mismatch once kPictureSettleMs has
// passed, so a failing picture costs about one second.
Comparison CompareUntilMatch(HWND window, const PictureStep& step, const Picture& expected) {
    const PictureTolerance tolerance{step.channelTolerance, step.pixelTolerance};
    const Deadline deadline = Deadline::After(kPictureSettleMs);
    while (true) {
        Comparison comparison{"", CaptureClientArea(window)};
        comparison.outcome = ComparePictures(comparison.capture, expected, tolerance);
        // The deadline is checked only after comparing, so there is always at least one real
        // capture, even if the deadline has already passed.
        if (comparison.outcome == kPicturesMatch || deadline.Passed()) return comparison;
        Sleep(kCaptureIntervalMs);
    }
}

// Waits until kSameCapturesForUpdate captures in a row are identical. For captures A, B, B, B the
// count goes 1, 1, 2, 3, and the last B is returned. If the deadline passes first, the latest
// capture is returned even though it may still be changing.
Picture SettledCapture(HWND window) {
    const Deadline deadline = Deadline::After(kPictureSettleMs);
    Picture capture = CaptureClientArea(window);
    for (int same = 1; same < kSameCapturesForUpdate && !deadline.Passed();) {
        Sleep(kCaptureIntervalMs);
        Picture next = CaptureClientArea(window);
        // A differing capture resets the count to 1, not 0, because it is itself the first of a
        // new run.
        same = next.pixels == capture.pixels && next.width == capture.width ? same + 1 : 1;
        capture = std::move(next);
    }
    return capture;
}

}  // namespace

// One step's action on the main window; each returns whether the step is done.
struct StepRunner::Attempt {
    StepRunner& runner;
    // The main window, or the step's own target when the step names one (see TryStep). It is
    // nullptr for a step that needs neither.
    HWND window;

    bool operator()(const TypeStep& step) const {
        TypeCharacters(window, WideFromUtf8(step.text));
        return true;
    }
    bool operator()(const KeyStep& step) const {
        PressKeys(GetAncestor(window, GA_ROOT), step);
        return true;
    }
    // x and y are used first; atCentre overrides them, and an item overrides both. The method
    // returns false only while the item's middle cannot be found, so the step is tried again on
    // the next Poll.
    bool operator()(const ClickStep& step) const {
        POINT point{step.x, step.y};
        if (step.atCentre) {
            RECT client{};
            GetClientRect(window, &client);
            point = POINT{client.right / 2, client.bottom / 2};
        }
        if (step.item) {
            const std::optional<POINT> middle = ItemMiddle(window, *step.item, runner.buffer_);
            if (!middle) return false;
            point = *middle;
        }
        ClickAt(window, point, step.rightButton);
        return true;
    }
    // Posted messages leave no transcript line. Sent ones record the answer, or no answer when
    // kMessageTimeoutMs runs out.
    bool operator()(const MessageStep& step) const {
        if (!step.send) {
            PostMessageW(window, step.message, step.wParam, step.lParam);
            return true;
        }
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(window, step.message, step.wParam, step.lParam, SMTO_NORMAL, kMessageTimeoutMs,
                                &result) != 0;
        // The runtime goes on once it has answered and may write lines before the driver wakes up.
        runner.session_.RecordDebugOutputBeforeAnswer(runner.transcript_);
        runner.transcript_.MessageSent(step.message, answered ? std::optional<LRESULT>(LRESULT(result)) : std::nullopt);
        return true;
    }
    // Reads debug lines from unreadDebugLine_ onward, and each line is read once, the matching one
    // included. A later wait therefore never matches a line an earlier wait already consumed. The
    // search runs on the escaped text, so step.part is written in transcript form.
    bool operator()(const WaitStep& step) const {
        const std::vector<std::string>& debugLines = runner.session_.DebugLines();
        for (size_t& line = runner.unreadDebugLine_; line < debugLines.size();)
            if (EscapeControlCharacters(debugLines[line++]).find(step.part) != std::string::npos) return true;
        return false;
    }
    // The sleep starts at its first attempt, which is when all earlier steps are done. Resetting
    // sleepEnd_ lets the next SleepStep start a fresh deadline.
    bool operator()(const SleepStep& step) const {
        if (!runner.sleepEnd_) runner.sleepEnd_ = Deadline::After(step.milliseconds);
        if (!runner.sleepEnd_->Passed()) return false;
        runner.sleepEnd_.reset();
        return true;
    }
    // Debug output is recorded first so the transcript keeps the order of events. The step always
    // returns true: a mismatch or a missing expected picture is reported in the transcript and
    // does not hold up later steps.
    bool operator()(const PictureStep& step) const {
        runner.session_.RecordDebugOutputSoFar(runner.transcript_);
        const PictureFiles& files = runner.pictures_;
        // In update mode the settled capture becomes both the captured and the expected picture,
        // and the result is recorded as a match.
        if (files.update) {
            const Picture capture = SettledCapture(window);
            WriteCapturedPicture(files, step.name, capture);
            WriteExpectedPicture(files, step.name, capture);
            runner.transcript_.PictureCompared(step.name, kPicturesMatch);
            return true;
        }
        const std::optional<Picture> expected = ReadExpectedPicture(files, step.name);
        if (!expected) {
            WriteCapturedPicture(files, step.name, SettledCapture(window));
            runner.transcript_.PictureCompared(step.name, "no expected picture");
            return true;
        }
        const Comparison comparison = CompareUntilMatch(window, step, *expected);
        WriteCapturedPicture(files, step.name, comparison.capture);
        runner.transcript_.PictureCompared(step.name, comparison.outcome);
        return true;
    }
    bool operator()(const PopupStep& step) const;
    bool operator()(const ControlStep&) const {
        runner.session_.RecordDebugOutputSoFar(runner.transcript_);
        runner.transcript_.ControlRead(DescribeControl(window, runner.buffer_));
        return true;
    }
    bool operator()(const SetTextStep& step) const {
        SetControlText(window, step.text);
        return true;
    }
    bool operator()(const ToggleStep&) const {
        PressButton(window);
        return true;
    }
    // The step waits for as long as SelectItem returns false.
    bool operator()(const SelectStep& step) const { return SelectItem(window, step, runner.buffer_); }
    bool operator()(const ScrollStep& step) const {
        // The scroll bar's own style decides between WM_VSCROLL and WM_HSCROLL. The parent
        // receives the message with the bar's handle as lParam.
        const bool vertical = (GetWindowLongW(window, GWL_STYLE) & SBS_VERT) != 0;
        // Sent, not posted: a control read next must see what the scroll changed.
        SendWithTimeout(GetParent(window), vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(step.code, step.position),
                        reinterpret_cast<LPARAM>(window));
        return true;
    }
    bool operator()(const KillStep&) const {
        runner.session_.KillOnRequest(runner.transcript_);
        return true;
    }
};

// Waits until a popup menu exists. For item n it posts n Down keys and then Return, so item 2
// gives Down, Down, Return. Item 0 posts Escape alone.
bool StepRunner::Attempt::operator()(const PopupStep& step) const {
    const HWND popup = FindWindowOfClass(runner.session_.ProcessId(), kPopupMenuClass);
    if (!popup) return false;
    runner.session_.RecordDebugOutputSoFar(runner.transcript_);
    for (int i = 0; i < step.item; ++i) PostKey(window, VK_DOWN);
    PostKey(window, step.item ? VK_RETURN : VK_ESCAPE);
    runner.transcript_.PopupAnswered(step.item);
    return true;
}

// Stops at the first step that cannot be done yet. next_ only ever grows, so no step runs twice.
void StepRunner::Poll() {
    while (next_ < steps_.size() && TryStep(steps_[next_])) ++next_;
}

std::optional<size_t> StepRunner::PendingStep() const {
    if (next_ >= steps_.size()) return std::nullopt;
    // Converts to a 1-based number: when next_ is 0, the pending step is 1.
    return next_ + 1;
}

bool StepRunner::TryStep(const Step& step) {
    HWND window = nullptr;
    // A step that needs the main window waits while there is none.
    if (NeedsMainWindow(step) && !(window = MainWindow())) return false;
    // A step's target window replaces the main window. The step waits until FindRuntimeWindow
    // finds the target.
    if (const WindowSelector* target = TargetOf(step)) {
        window = FindRuntimeWindow(session_.ProcessId(), *target);
        if (!window) return false;
    }
    return std::visit(Attempt{*this, window}, step);
}

HWND StepRunner::MainWindow() {
    // Refreshes the cached handle when it is empty, destroyed or hidden, so the result may be
    // nullptr.
    if (!mainWindow_ || !IsWindow(mainWindow_) || !IsWindowVisible(mainWindow_))
        mainWindow_ = FindMainWindow(session_.ProcessId());
    return mainWindow_;
}

}  // namespace tandel::testdriver
