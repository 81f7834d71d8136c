// The stored forms of a program file: a seeded header for each form, and the
// protection of line bytes that the loader undoes.
#include "form_encoder.h"

#include <algorithm>
#include <span>

#include "keywords.h"

namespace tandel::compiler {
namespace {

namespace pf = program_file;

// SplitMix64: a fixed, portable sequence (the standard distributions are not).
class SeededBytes {
public:
    // The 32-bit seed widens into the 64-bit state, so the same seed always yields the same byte
    // sequence.
    explicit SeededBytes(uint32_t seed) : state_(seed) {}

    uint8_t Next() {
        state_ += 0x9E3779B97F4A7C15u;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        // Returns the top eight bits of the mixed value.
        return uint8_t((z ^ (z >> 31)) >> 56);
    }

private:
    uint64_t state_;
};

char FormLetter(pf::Form form) { return form == pf::Form::GProtected ? 'G' : 'F'; }

void FillHeader(pf::Header& header, pf::Form form, SeededBytes& random) {
    // Every byte is drawn first and the fixed fields are overwritten after, so the free bytes stay
    // seeded.
    for (uint8_t& byte : header) byte = random.Next();
    header[0] = pf::kLeadByte;
    std::copy(pf::kMagic.begin(), pf::kMagic.end(), header.begin() + pf::kMagicOffset);
    header[pf::kFormLetterOffset] = uint8_t(FormLetter(form));
    if (form == pf::Form::Plain) {
        // Plain shares the F letter; its two mark bytes are set to blanks.
        header[pf::kFormMarkOffset] = header[pf::kFormMarkOffset + 1] = ' ';
    }
    if (form == pf::Form::FProtected) {
        // The modulo keeps each index byte within 0 to kMaxIndexByte.
        for (size_t i = 0; i < 4; ++i) header[pf::kIndexBytesOffset + i] = random.Next() % (pf::kMaxIndexByte + 1);
    }
}

// A zero per-byte key would leave the F form's XOR step untested by every file written.
bool SuitsForm(const pf::Header& header, pf::Form form) {
    pf::Form checked = pf::Form::Plain;
    // CheckHeader writes the form it finds into `checked`. The header must be accepted and read
    // back as the requested form.
    if (pf::CheckHeader(header, checked) != pf::HeaderVerdict::Accepted || checked != form) return false;
    return form != pf::Form::FProtected || pf::PerByteKey(header) != 0;
}

std::span<uint8_t> Bytes(std::string& text) { return {reinterpret_cast<uint8_t*>(text.data()), text.size()}; }

}  // namespace

std::optional<pf::Form> FormFromName(std::string_view name) {
    const std::string upper = UpperCaseAscii(name);
    if (upper == "PLAIN") return pf::Form::Plain;
    if (upper == "F") return pf::Form::FProtected;
    if (upper == "G") return pf::Form::GProtected;
    return std::nullopt;
}

pf::Header MakeHeader(pf::Form form, uint32_t seed) {
    SeededBytes random(seed);
    pf::Header header{};
    // Each retry keeps drawing from the same generator, so it gets new bytes while the result
    // still depends only on form and seed.
    do {
        FillHeader(header, form, random);
    } while (!SuitsForm(header, form));
    return header;
}

LineEncoder::LineEncoder(const pf::Header& header, pf::Form form) {
    // Scrambling applies to both the F and G forms.
    scrambled_ = form != pf::Form::Plain;
    if (form == pf::Form::FProtected) perByteKey_ = pf::PerByteKey(header);
    if (form == pf::Form::GProtected) cipher_ = pf::MakeFileCipher(header);
}

std::string LineEncoder::Encode(std::string line) {
    // The order is scramble, then encrypt (G), then XOR with the per-byte key (F). Empty lines are
    // not scrambled.
    if (scrambled_ && !line.empty()) pf::ScrambleLine(line);
    if (cipher_) cipher_->Encrypt(Bytes(line));
    for (char& c : line) c = char(uint8_t(c) ^ perByteKey_);
    return line;
}

void LineEncoder::FollowStored(const std::string& payload) {
    // Only the G form has a cipher to keep in step with stored records.
    if (!cipher_) return;
    std::string copy = payload;
    cipher_->Decrypt(Bytes(copy));
}

}  // namespace tandel::compiler
