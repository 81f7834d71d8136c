// Where a run's pictures live: expected pictures read, captures written, expected ones remade.
#include "picture_files.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "bmp_format.h"
#include "transcript.h"

namespace tandel::testdriver {
namespace {

// A backslash is added only when the directory lacks a trailing separator, so "pics" and "a.bmp"
// give "pics\a.bmp", and an empty directory leaves the bare name, relative to the working
// directory.
std::wstring PathOf(const PictureFiles& files, const std::string& fileName) {
    std::string path = files.directory;
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return WideFromUtf8(path + fileName);
}

// Opening the stream truncates any file already at path, so a capture replaces the previous one.
void WritePicture(const std::wstring& path, const Picture& picture) {
    const std::vector<uint8_t> bytes = EncodeBmp(picture);
    std::ofstream file(path.c_str(), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

std::optional<Picture> ReadExpectedPicture(const PictureFiles& files, const std::string& name) {
    std::ifstream file(PathOf(files, name + ".bmp").c_str(), std::ios::binary);
    // A missing or unreadable file gives nullopt, so the caller can tell "no expected picture"
    // apart from a comparison.
    if (!file) return std::nullopt;
    // The whole file is read into memory through the stream buffer; binary mode keeps every byte
    // as it is.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DecodeBmp(bytes);
}

void WriteCapturedPicture(const PictureFiles& files, const std::string& name, const Picture& picture) {
    // ".actual.bmp" keeps the capture beside the expected NAME.bmp rather than replacing it.
    WritePicture(PathOf(files, name + ".actual.bmp"), picture);
}

// This writes the same file name that ReadExpectedPicture reads, so a later run compares against
// this picture.
void WriteExpectedPicture(const PictureFiles& files, const std::string& name, const Picture& picture) {
    WritePicture(PathOf(files, name + ".bmp"), picture);
}

}  // namespace tandel::testdriver
