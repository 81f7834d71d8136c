// The compiled program file: header layout, the three stored forms and their keys.
// Shared by the loader and the program writer so that both speak one format.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "startup/blowfish.h"

namespace tandel::program_file {

constexpr size_t kHeaderSize = 32;
constexpr size_t kMaxLineLength = 32767;
constexpr uint8_t kLeadByte = 0x20;
constexpr std::string_view kMagic = "KVB-TANDEL";
constexpr size_t kMagicOffset = 1;
constexpr size_t kFormLetterOffset = 11;
constexpr size_t kFormMarkOffset = 20;
constexpr size_t kIndexBytesOffset = 26;
constexpr size_t kSelectableBase = 19;   // an F-form index byte i selects header offset i + 19
constexpr size_t kMaxIndexByte = 11;
constexpr size_t kCipherKeyOffset = 9;
constexpr size_t kCipherKeyLength = 21;
// Where an appended program's start offset sits in the runtime's own executable.
constexpr size_t kAppendedOffsetPosition = 128;

// A line starting with this byte is stored without it (the writer's escape for lines
// whose first real byte would otherwise be taken as something else).
constexpr uint8_t kStrippedLeadByte = 21;

using Header = std::array<uint8_t, kHeaderSize>;

enum class Form { Plain, FProtected, GProtected };

enum class HeaderVerdict { Accepted, NotAProgram, WrongVersion };

// Checks magic, form letter and form mark in the loader's order.
HeaderVerdict CheckHeader(const Header& header, Form& form);

// The caption the loader's header messages use: header characters 1-10.
std::string HeaderCaption(const Header& header);

// F form: (h(i27) | h(i29)) & (h(i26) | h(i28)), each h(i) the header byte at i + 19.
// An index byte above 11 selects nothing (0), so a damaged header cannot read outside 19-30.
uint8_t PerByteKey(const Header& header);

// G form: the key is header offsets 9-29; its first 8 bytes are the initial register.
std::unique_ptr<CfbStream> MakeFileCipher(const Header& header);

// Key-string scrambling: byte i XOR key[i mod 11]. Its own inverse.
void ScrambleLine(std::string& line);

// The runtime's own variant of the Blowfish P-array: the published one with its first
// two words replaced by the configured words.
Blowfish::PArray FileCipherPArray();

}  // namespace tandel::program_file
