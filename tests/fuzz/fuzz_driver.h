// A fuzz driver feeds one reader of outside bytes with mutated inputs: it names the valid
// inputs the mutations start from, where their length fields and records lie, and runs the
// reader on one input.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel::fuzz {

// A count or length the format keeps at `offset`.
struct LengthField {
    size_t offset = 0;
    size_t width = 4;  // 1, 2 or 4 bytes
    bool bigEndian = false;
};

// What the mutations may know of a valid input beyond its bytes.
struct FormatHints {
    std::vector<LengthField> lengthFields;
    // Fixed-size records from `recordStart` on (`recordSize` 0: the format has none).
    size_t recordStart = 0;
    size_t recordSize = 0;
};

struct SeedInput {
    std::string bytes;
    FormatHints hints;
};

class FuzzDriver {
public:
    virtual ~FuzzDriver() = default;
    virtual std::string_view Name() const = 0;
    // The valid inputs, made afresh (drivers write them with the runtime's own writers).
    virtual std::vector<SeedInput> Seeds() = 0;
    // Runs the reader on `input`. Returns what is wrong with its answer (an outcome outside
    // the specified ones), or nothing. Crashes, hangs and huge allocations are caught outside.
    virtual std::optional<std::string> Run(const std::string& input) = 0;
};

// Every driver, in the order a full run takes them.
std::vector<std::unique_ptr<FuzzDriver>> AllDrivers();

// A folder of this process for a driver whose reader works on files; removed with its files.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view driverName);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string Path(std::string_view fileName) const { return folder_ + "\\" + std::string(fileName); }

private:
    std::string folder_;
};

bool WriteWholeFile(const std::string& path, std::string_view bytes);
std::string ReadWholeFile(const std::string& path);

std::unique_ptr<FuzzDriver> MakeLoaderDriver();
std::unique_ptr<FuzzDriver> MakeEvaluatorDriver();
std::unique_ptr<FuzzDriver> MakeTableDriver();
std::unique_ptr<FuzzDriver> MakeMemoDriver();
std::unique_ptr<FuzzDriver> MakeIndexDriver();
std::unique_ptr<FuzzDriver> MakeBmpDriver();
std::unique_ptr<FuzzDriver> MakePngDriver();
std::unique_ptr<FuzzDriver> MakeJpegDriver();
std::unique_ptr<FuzzDriver> MakeIniDriver();
std::unique_ptr<FuzzDriver> MakeModelTextDriver();
std::unique_ptr<FuzzDriver> MakeModelDataDriver();
std::unique_ptr<FuzzDriver> MakeTextureBmpDriver();
std::unique_ptr<FuzzDriver> MakeReplyDriver();

}  // namespace tandel::fuzz
