// Blowfish block cipher and the 8-bit cipher-feedback stream used by G-protected program files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tandel {

// The 16-round Blowfish of the published description. The initial P-array is a
// parameter because protected program files use a variant with two words replaced.
class Blowfish {
public:
    using PArray = std::array<uint32_t, 18>;

    static const PArray& PublishedInitialPArray();

    Blowfish(std::span<const uint8_t> key, const PArray& initialPArray);
    ~Blowfish();
    Blowfish(const Blowfish&) = delete;
    Blowfish& operator=(const Blowfish&) = delete;

    void EncryptWords(uint32_t& left, uint32_t& right) const;
    void DecryptWords(uint32_t& left, uint32_t& right) const;

    // The file variant's block layout: left half = bytes 0-3, right half = bytes 4-7,
    // each little-endian.
    void EncryptBlockLittleEndian(std::array<uint8_t, 8>& block) const;

    // Overwrites the whole key schedule with zeros.
    void Wipe();

private:
    uint32_t Round(uint32_t x) const;

    PArray p_{};
    std::array<std::array<uint32_t, 256>, 4> s_{};
};

// Blowfish in 8-bit cipher feedback. The register carries on across calls, so a
// file's line records form one continuous stream.
class CfbStream {
public:
    CfbStream(std::span<const uint8_t> key, const Blowfish::PArray& initialPArray,
              const std::array<uint8_t, 8>& initialRegister);
    ~CfbStream();
    CfbStream(const CfbStream&) = delete;
    CfbStream& operator=(const CfbStream&) = delete;

    void Decrypt(std::span<uint8_t> bytes);
    void Encrypt(std::span<uint8_t> bytes);

    // Zeroes both registers and the key schedule.
    void Wipe();

private:
    uint8_t NextKeyByte();
    void Feed(uint8_t cipherByte);

    Blowfish cipher_;
    std::array<uint8_t, 8> initialRegister_;
    std::array<uint8_t, 8> register_;
};

}  // namespace tandel
