// The compiled program file: header layout, the three stored forms and their keys.
#include "startup/program_file.h"

#include <algorithm>
#include <span>

#include "startup/protection_settings.h"

namespace tandel::program_file {
namespace {

// Compares the text byte by byte from `offset`. Callers keep offset plus text length within the
// 32-byte header.
bool HeaderTextIs(const Header& header, size_t offset, std::string_view text) {
    return std::equal(text.begin(), text.end(), header.begin() + offset,
                      [](char c, uint8_t b) { return uint8_t(c) == b; });
}

uint8_t SelectedHeaderByte(const Header& header, size_t indexOffset) {
    const uint8_t index = header[indexOffset];
    // Index 4 selects header byte 23. Index 12 or more gives 0 without reading the header.
    return index <= kMaxIndexByte ? header[index + kSelectableBase] : 0;
}

}  // namespace

HeaderVerdict CheckHeader(const Header& header, Form& form) {
    // The magic is checked first, so a foreign file is reported as NotAProgram whatever its
    // letter. `form` is written only on Accepted.
    if (!HeaderTextIs(header, kMagicOffset, kMagic)) return HeaderVerdict::NotAProgram;
    const char letter = char(header[kFormLetterOffset]);
    // Two spaces at offsets 20-21 mark the plain form, which only letter 'F' may carry. 'G' with
    // spaces is WrongVersion.
    if (HeaderTextIs(header, kFormMarkOffset, "  ")) {
        if (letter != 'F') return HeaderVerdict::WrongVersion;
        form = Form::Plain;
        return HeaderVerdict::Accepted;
    }
    if (letter == 'F') {
        form = Form::FProtected;
    } else if (letter == 'G') {
        form = Form::GProtected;
    } else {
        return HeaderVerdict::WrongVersion;
    }
    return HeaderVerdict::Accepted;
}

std::string HeaderCaption(const Header& header) {
    return std::string(header.begin() + kMagicOffset, header.begin() + kMagicOffset + kMagic.size());
}

uint8_t PerByteKey(const Header& header) {
    const uint8_t h26 = SelectedHeaderByte(header, kIndexBytesOffset);
    const uint8_t h27 = SelectedHeaderByte(header, kIndexBytesOffset + 1);
    const uint8_t h28 = SelectedHeaderByte(header, kIndexBytesOffset + 2);
    const uint8_t h29 = SelectedHeaderByte(header, kIndexBytesOffset + 3);
    // With h26=0x0F, h27=0x30, h28=0xF0 and h29=0x03 this gives 0x33 & 0xFF = 0x33.
    return uint8_t((h27 | h29) & (h26 | h28));
}

Blowfish::PArray FileCipherPArray() {
    Blowfish::PArray words = Blowfish::PublishedInitialPArray();
    words[0] = protection::kCipherWord0;
    words[1] = protection::kCipherWord1;
    return words;
}

std::unique_ptr<CfbStream> MakeFileCipher(const Header& header) {
    // The key is header bytes 9-29, so the initial register is header bytes 9-16.
    std::span<const uint8_t> key(header.data() + kCipherKeyOffset, kCipherKeyLength);
    std::array<uint8_t, 8> initialRegister{};
    std::copy_n(key.begin(), initialRegister.size(), initialRegister.begin());
    return std::make_unique<CfbStream>(key, FileCipherPArray(), initialRegister);
}

void ScrambleLine(std::string& line) {
    constexpr std::string_view key = protection::kScrambleKey;
    static_assert(key.size() == 11, "the scramble key is 11 characters");
    // Byte 13 is XORed with key[2]. Running the same call a second time restores the line.
    for (size_t i = 0; i < line.size(); ++i) line[i] = char(uint8_t(line[i]) ^ uint8_t(key[i % key.size()]));
}

}  // namespace tandel::program_file
