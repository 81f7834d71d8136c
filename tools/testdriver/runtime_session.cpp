// The runtime as a watched process: starting it, collecting its debug output, and ending it.
#include "runtime_session.h"

namespace tandel::testdriver {
namespace {

constexpr DWORD kQuietMs = 20;
constexpr DWORD kLineInBufferWaitMs = 1000;
constexpr DWORD kExitAfterKillMs = 5000;
constexpr UINT kKilledExitCode = 0xDEAD;
// Exit codes from here on are the status of an exception that ended the process.
constexpr DWORD kFirstExceptionStatus = 0xC0000000;

// Quotes one argument so that the C runtime's parser gives it back unchanged.
std::wstring QuotedArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a quote.
        quoted.append(character == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted += character;
        backslashes = 0;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring CommandLineOf(const LaunchRequest& request) {
    std::wstring commandLine = QuotedArgument(WideFromUtf8(request.executable));
    for (const auto& argument : request.arguments) commandLine += L" " + QuotedArgument(WideFromUtf8(argument));
    return commandLine;
}

std::string SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string described = "error " + std::to_string(error) + (text ? ": " + Utf8FromWide(text) : "");
    LocalFree(text);
    return described;
}

}  // namespace

bool RuntimeSession::Start(const LaunchRequest& request, std::string& error) {
    if (!monitor_.Open(error)) return false;
    std::wstring commandLine = CommandLineOf(request);
    const std::wstring executable = WideFromUtf8(request.executable);
    const std::wstring directory = WideFromUtf8(request.workingDirectory);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &started)) {
        error = "cannot start " + request.executable + ": " + SystemErrorText(GetLastError());
        return false;
    }
    process_.Reset(started.hProcess);
    CloseHandle(started.hThread);
    processId_ = started.dwProcessId;
    return true;
}

void RuntimeSession::TakeDebugOutput(DWORD timeoutMs, Transcript& transcript) {
    DWORD sender = 0;
    std::string text;
    for (; monitor_.Next(timeoutMs, sender, text); timeoutMs = 0) RecordLine(sender, text, transcript);
}

void RuntimeSession::RecordDebugOutputBeforeAnswer(Transcript& transcript) {
    // A line written while the message was handled may still sit in the buffer, unread; a line
    // written after the answer needs the buffer freed first, so it arrives after this moment.
    const LONGLONG answered = monitor_.WaitWhileLineInBuffer(kLineInBufferWaitMs);
    DWORD sender = 0;
    std::string text;
    while (monitor_.NextBefore(answered, sender, text)) RecordLine(sender, text, transcript);
}

void RuntimeSession::RecordLine(DWORD sender, const std::string& text, Transcript& transcript) {
    if (sender != processId_) return;
    debugLines_.push_back(Utf8FromWindows1252(text));
    transcript.DebugOutput(debugLines_.back());
}

void RuntimeSession::RecordDebugOutputSoFar(Transcript& transcript) {
    monitor_.WaitWhileLineInBuffer(kLineInBufferWaitMs);
    TakeDebugOutput(0, transcript);
}

void RuntimeSession::RecordEnd(Transcript& transcript) {
    RecordDebugOutputSoFar(transcript);  // the last line may still sit in the buffer, unread
    DWORD exitCode = 0;
    GetExitCodeProcess(process_.Get(), &exitCode);
    if (exitCode >= kFirstExceptionStatus) {
        transcript.Crash(exitCode);
    } else {
        transcript.Exit(exitCode);
    }
}

void RuntimeSession::Run(const Deadline& deadline, Transcript& transcript, const std::function<void()>& whileRunning) {
    while (!deadline.Passed()) {
        TakeDebugOutput(kQuietMs, transcript);
        if (killedOnRequest_) return;
        if (WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0) return RecordEnd(transcript);
        whileRunning();
    }
    transcript.Timeout();
    Kill();
}

void RuntimeSession::KillOnRequest(Transcript& transcript) {
    RecordDebugOutputSoFar(transcript);
    Kill();
    transcript.Killed();
    killedOnRequest_ = true;
}

void RuntimeSession::Kill() {
    TerminateProcess(process_.Get(), kKilledExitCode);
    WaitForSingleObject(process_.Get(), kExitAfterKillMs);
}

}  // namespace tandel::testdriver
