// The cipher against the published Blowfish test vectors, before the file variant's changes.
#include "startup/blowfish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/program_file.h"

namespace tandel {
namespace {

// Reads the text two hex digits at a time, so "F0E1" gives {0xF0, 0xE1}. An odd last digit is
// ignored, and an empty string gives no bytes.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Reads the four bytes from at onward with the first as the most significant, so 61 F9 C3 80 gives
// 0x61F9C380. The caller must keep at + 3 inside the vector, since operator[] does not check.
uint32_t BigEndianWord(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// One vector as hex text. The key may be any whole number of bytes, while plain and cipher are
// each a single 8-byte block.
struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// The published vectors give blocks as big-endian byte strings.
constexpr Vector kPublishedVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    // Key lengths from 1 to 24 bytes; 21 is the length protected files use.
    {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
    {"F0E1D2C3B4A59687", "FEDCBA9876543210", "E87A244E2CC85E82"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344", "FEDCBA9876543210", "E6F51ED79B9DB21F"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
};

// Each vector uses a cipher built with the published initial P array. The plaintext's two
// big-endian halves are enciphered in place and must equal the ciphertext's halves, then
// deciphering must give the plaintext back. The key is streamed into each failure message to name
// the vector.
TEST(Blowfish, EnciphersAndDeciphersThePublishedVectors) {
    for (const Vector& v : kPublishedVectors) {
        const auto key = FromHex(v.key), plain = FromHex(v.plain), cipher = FromHex(v.cipher);
        Blowfish blowfish(key, Blowfish::PublishedInitialPArray());
        uint32_t left = BigEndianWord(plain, 0), right = BigEndianWord(plain, 4);
        blowfish.EncryptWords(left, right);
        EXPECT_EQ(left, BigEndianWord(cipher, 0)) << v.key;
        EXPECT_EQ(right, BigEndianWord(cipher, 4)) << v.key;
        blowfish.DecryptWords(left, right);
        EXPECT_EQ(left, BigEndianWord(plain, 0)) << v.key;
        EXPECT_EQ(right, BigEndianWord(plain, 4)) << v.key;
    }
}

// Uses the key and plaintext of the fifth published vector. That plaintext reads the same in
// either byte order, so only the byte order of the output is under test.
TEST(Blowfish, FileBlocksAreTwoLittleEndianHalves) {
    const auto key = FromHex("0123456789ABCDEF");
    Blowfish blowfish(key, Blowfish::PublishedInitialPArray());
    std::array<uint8_t, 8> block = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
    blowfish.EncryptBlockLittleEndian(block);
    // 61F9C380 2281B096 with each half stored least significant byte first.
    EXPECT_EQ(block, (std::array<uint8_t, 8>{0x80, 0xC3, 0xF9, 0x61, 0x96, 0xB0, 0x81, 0x22}));
}

// Runs the same 30 bytes through streams with one key and one initial register, comparing a single
// call with two calls.
TEST(CfbStream, RegisterCarriesAcrossCallsAndDecryptInvertsEncrypt) {
    const auto key = FromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344");
    const std::array<uint8_t, 8> initial = {1, 2, 3, 4, 5, 6, 7, 8};
    std::string text = "first line|second, longer line";
    std::string whole = text;
    CfbStream(key, Blowfish::PublishedInitialPArray(), initial).Encrypt({reinterpret_cast<uint8_t*>(whole.data()), whole.size()});

    CfbStream pieces(key, Blowfish::PublishedInitialPArray(), initial);
    std::string split = text;
    // Splitting at 10 makes the second call start two bytes into the second block. Matching the
    // one-call result therefore shows that the stream keeps its register and its position in the
    // block between calls.
    pieces.Encrypt({reinterpret_cast<uint8_t*>(split.data()), 10});
    pieces.Encrypt({reinterpret_cast<uint8_t*>(split.data()) + 10, split.size() - 10});
    EXPECT_EQ(split, whole);
    EXPECT_NE(whole, text);

    CfbStream reader(key, Blowfish::PublishedInitialPArray(), initial);
    // Splitting at 4 checks the same carry-over for Decrypt, this time from the middle of the
    // first block.
    reader.Decrypt({reinterpret_cast<uint8_t*>(whole.data()), 4});
    reader.Decrypt({reinterpret_cast<uint8_t*>(whole.data()) + 4, whole.size() - 4});
    EXPECT_EQ(whole, text);
}

// The key and the all-zero initial register are the same for both streams, so only the P array
// differs. Differing output shows that the file variant's array takes effect; no ciphertext values
// are checked.
TEST(CfbStream, FileVariantDiffersFromThePublishedCipher) {
    const auto key = FromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344");
    const std::array<uint8_t, 8> initial{};
    std::string published(16, 'x'), variant(16, 'x');
    CfbStream(key, Blowfish::PublishedInitialPArray(), initial).Encrypt({reinterpret_cast<uint8_t*>(published.data()), 16});
    CfbStream(key, program_file::FileCipherPArray(), initial).Encrypt({reinterpret_cast<uint8_t*>(variant.data()), 16});
    EXPECT_NE(published, variant);
}

}  // namespace
}  // namespace tandel
