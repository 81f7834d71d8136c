// The stored forms of a program file: a seeded header for each form, and the
// protection of line bytes that the loader undoes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "startup/program_file.h"

namespace tandel::compiler {

// "plain", "F" or "G", in any case.
std::optional<program_file::Form> FormFromName(std::string_view name);

// A header the loader accepts as `form`. The free bytes, the F form's index bytes and
// the G form's key come from `seed`, so the same seed always gives the same file.
program_file::Header MakeHeader(program_file::Form form, uint32_t seed);

// Protects line after line of one file. The loader XORs the per-byte key, deciphers
// (G) and descrambles; this does the inverse in reverse order.
class LineEncoder {
public:
    LineEncoder(const program_file::Header& header, program_file::Form form);

    std::string Encode(std::string line);

    // A record written as stored still passes through the loader's cipher stream;
    // following it keeps the lines after it decodable.
    void FollowStored(const std::string& payload);

private:
    bool scrambled_ = false;
    uint8_t perByteKey_ = 0;
    std::unique_ptr<CfbStream> cipher_;
};

}  // namespace tandel::compiler
