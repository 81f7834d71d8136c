/*
 * Collects every fuzz driver in the order a full run takes them, gives a driver that reads files a
 * folder of its own under the temporary path, and reads or writes a file whole as raw bytes.
 */
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_driver.h"

namespace tandel::fuzz {

// Each Make function builds a new driver, so every call returns drivers with no state left from an
// earlier run.
std::vector<std::unique_ptr<FuzzDriver>> AllDrivers() {
    std::vector<std::unique_ptr<FuzzDriver>> drivers;
    drivers.push_back(MakeLoaderDriver());
    drivers.push_back(MakeEvaluatorDriver());
    drivers.push_back(MakeTableDriver());
    drivers.push_back(MakeMemoDriver());
    drivers.push_back(MakeIndexDriver());
    drivers.push_back(MakeBmpDriver());
    drivers.push_back(MakePngDriver());
    drivers.push_back(MakeJpegDriver());
    drivers.push_back(MakeIniDriver());
    drivers.push_back(MakeModelTextDriver());
    drivers.push_back(MakeModelDataDriver());
    drivers.push_back(MakeTextureBmpDriver());
    drivers.push_back(MakeReplyDriver());
    return drivers;
}

ScratchFolder::ScratchFolder(std::string_view driverName) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id and the driver name both go into the folder name, so two fuzz processes, or
    // two drivers in one process, get different folders.
    folder_ = std::string(temp) + "tndlfuzz" + std::to_string(GetCurrentProcessId()) + "_" + std::string(driverName);
    CreateDirectoryA(folder_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps a folder that cannot be removed from throwing out of the
    // destructor.
    std::filesystem::remove_all(folder_, ignored);
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The stream state after the write tells both a failed open and a short write apart from
    // success.
    return bool(out);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tandel::fuzz
