// DOWNLOADFILE: the download runs on a thread of its own, which shares with the interpreter
// only the active flag, the byte count and the result text. The result text is published
// before the flag drops, so a program that waited for the flag reads a finished text.
#include "net/download_function.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "expr/function_arguments.h"
#include "expr/result_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "net/url_fetch.h"
#include "system/file_replacement.h"
#include "system/handles.h"

namespace tandel {
namespace {

constexpr int32_t kFailedCount = -1;

struct DownloadState {
    std::atomic<bool> active{false};
    std::atomic<int32_t> byteCount{0};
    std::string resultText;  // written by the thread before it clears `active`
};
DownloadState gDownload;

// A target file is written under a temporary name beside it and takes its place only when
// the whole resource arrived, so a failed download leaves the old file as it was.
struct TargetFile {
    std::string path;
    std::string temporaryPath;
    UniqueFile file;
};

struct DownloadJob {
    std::string url;
    std::optional<TargetFile> target;
    std::string received;
};

std::optional<TargetFile> CreateTargetFile(const std::string& path) {
    const std::string temporary = UniqueNameBeside(path, "tdl");
    if (temporary.empty()) return std::nullopt;
    TargetFile target{path, temporary, UniqueFile(CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))};
    if (target.file) return target;
    DeleteFileA(temporary.c_str());
    return std::nullopt;
}

bool StoreBlock(DownloadJob& job, std::string_view block) {
    if (!job.target) {
        job.received.append(block);
    } else {
        DWORD written = 0;
        if (!WriteFile(job.target->file.Get(), block.data(), DWORD(block.size()), &written, nullptr) ||
            written != block.size())
            return false;
    }
    gDownload.byteCount.fetch_add(int32_t(block.size()));
    return true;
}

// The file takes the target's place; the result text is the outcome of closing it.
std::string FinishTargetFile(TargetFile& target, bool complete) {
    const bool closed = CloseHandle(target.file.Release());
    if (complete && closed && MoveIntoPlace(target.temporaryPath, target.path)) return "0";
    DeleteFileA(target.temporaryPath.c_str());
    return closed ? "" : std::to_string(GetLastError());
}

void RunDownload(DownloadJob& job) {
    const bool complete = FetchUrl(job.url, [&job](std::string_view block) { return StoreBlock(job, block); });
    std::string result;
    if (job.target) result = FinishTargetFile(*job.target, complete);
    else if (complete) result = std::move(job.received);
    if (!complete) gDownload.byteCount.store(kFailedCount);
    gDownload.resultText = std::move(result);
    gDownload.active.store(false, std::memory_order_release);
}

DWORD WINAPI DownloadThread(LPVOID parameter) {
    std::unique_ptr<DownloadJob> job(static_cast<DownloadJob*>(parameter));
    RunDownload(*job);
    return 0;
}

void FailBeforeStart() {
    gDownload.byteCount.store(kFailedCount);
    gDownload.active.store(false, std::memory_order_release);
    GiveIntegerResult(0);
}

bool ReadDownloadArguments(const TParStack& context, DownloadJob& job, std::string& targetPath) {
    if (!ReadText(context, job.url)) return false;
    if (!ArgumentFollows()) return true;
    if (!ReadArgument(context, EvalMode::FileName)) return false;
    targetPath = gResult.Text();
    return true;
}

void FuncDownloadFile(const TParStack& context, bool& handled) {
    handled = true;
    if (gDownload.active.load(std::memory_order_acquire)) return RaiseError(155);
    auto job = std::make_unique<DownloadJob>();
    std::string targetPath;
    if (!ReadDownloadArguments(context, *job, targetPath)) return;
    gDownload.active.store(true);
    gDownload.resultText.clear();
    gDownload.byteCount.store(0);
    if (!targetPath.empty()) {
        job->target = CreateTargetFile(targetPath);
        if (!job->target) {
            FailBeforeStart();
            return RaiseError(301, targetPath);
        }
    }
    DWORD threadId = 0;
    UniqueKernelHandle thread(CreateThread(nullptr, 0, DownloadThread, job.get(), 0, &threadId));
    if (!thread) {
        if (job->target) FinishTargetFile(*job->target, false);
        return FailBeforeStart();
    }
    job.release();  // the thread owns it now
    GiveIntegerResult(int32_t(threadId));
}

bool DownloadActive() { return gDownload.active.load(std::memory_order_acquire); }

// While the thread still works on it, the text is not the program's to read.
void ReadDownloadResult() { gResult.Text() = DownloadActive() ? std::string() : gDownload.resultText; }
void ReadDownloadActive() { gResult.resultInt = DownloadActive() ? 1 : 0; }
void ReadDownloadByteCount() { gResult.resultInt = gDownload.byteCount.load(); }

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::DownloadFile, FuncDownloadFile},
};

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::DownloadResult, ReadDownloadResult},
    {SystemVariableToken::DownloadActive, ReadDownloadActive},
    {SystemVariableToken::DownloadByteCount, ReadDownloadByteCount},
};

}  // namespace

std::span<const FunctionBinding> DownloadFunctionBindings() { return kFunctions; }
std::span<const SystemVariableBinding> DownloadSystemVariables() { return kSystemVariables; }

}  // namespace tandel
