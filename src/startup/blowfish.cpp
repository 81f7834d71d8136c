// Blowfish block cipher and the 8-bit cipher-feedback stream used by G-protected program files.
#include "startup/blowfish.h"

#include <algorithm>

namespace tandel {
namespace {

#include "startup/blowfish_tables.inc"

// Writes go through a volatile pointer so the compiler cannot drop the zeroing of memory that is
// not read again.
void SecureZero(void* data, size_t size) {
    volatile auto* bytes = static_cast<volatile uint8_t*>(data);
    while (size--) *bytes++ = 0;
}

// Byte 0 is the least significant byte of the word.
uint32_t LoadLittleEndian(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

void StoreLittleEndian(uint32_t value, uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(value >> (8 * i));
}

}  // namespace

const Blowfish::PArray& Blowfish::PublishedInitialPArray() { return kInitialPArray; }

// Mixes the key into the initial P-array, then encrypts a chain starting from a zero block 521
// times, replacing P and then every S-box two words at a time. key.size() is the divisor in the
// cycling step, so the key must hold at least one byte.
Blowfish::Blowfish(std::span<const uint8_t> key, const PArray& initialPArray)
    : p_(initialPArray), s_(kInitialSBoxes) {
    size_t next = 0;
    for (uint32_t& word : p_) {
        uint32_t keyWord = 0;
        for (int i = 0; i < 4; ++i) {
            // Key bytes are packed big-endian and reused cyclically: a 3-byte key a, b, c gives
            // the words abca, bcab and so on.
            keyWord = keyWord << 8 | key[next];
            next = (next + 1) % key.size();
        }
        word ^= keyWord;
    }
    uint32_t left = 0, right = 0;
    // Each encryption starts from the previous output and uses the words replaced so far, so the
    // order P first, then the S-boxes in turn, fixes the schedule.
    for (size_t i = 0; i < p_.size(); i += 2) {
        EncryptWords(left, right);
        p_[i] = left;
        p_[i + 1] = right;
    }
    for (auto& box : s_) {
        for (size_t i = 0; i < box.size(); i += 2) {
            EncryptWords(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

Blowfish::~Blowfish() { Wipe(); }

void Blowfish::Wipe() {
    SecureZero(p_.data(), sizeof p_);
    SecureZero(s_.data(), sizeof s_);
}

// Uses the four bytes of x, most significant first, as the indexes into S-boxes 0 to 3.
uint32_t Blowfish::Round(uint32_t x) const {
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

// Sixteen rounds with P[0] to P[15]; the swap after the loop undoes the last round's swap before
// P[16] and P[17] are mixed in.
void Blowfish::EncryptWords(uint32_t& left, uint32_t& right) const {
    uint32_t l = left, r = right;
    for (int i = 0; i < 16; ++i) {
        l ^= p_[i];
        r ^= Round(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    right = r ^ p_[16];
    left = l ^ p_[17];
}

// The same steps with the P-array taken in reverse, P[17] down to P[2] in the rounds and P[1],
// P[0] at the end, which undoes EncryptWords.
void Blowfish::DecryptWords(uint32_t& left, uint32_t& right) const {
    uint32_t l = left, r = right;
    for (int i = 17; i > 1; --i) {
        l ^= p_[i];
        r ^= Round(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    right = r ^ p_[1];
    left = l ^ p_[0];
}

void Blowfish::EncryptBlockLittleEndian(std::array<uint8_t, 8>& block) const {
    uint32_t left = LoadLittleEndian(block.data());
    uint32_t right = LoadLittleEndian(block.data() + 4);
    EncryptWords(left, right);
    StoreLittleEndian(left, block.data());
    StoreLittleEndian(right, block.data() + 4);
}

CfbStream::CfbStream(std::span<const uint8_t> key, const Blowfish::PArray& initialPArray,
                     const std::array<uint8_t, 8>& initialRegister)
    : cipher_(key, initialPArray), initialRegister_(initialRegister), register_(initialRegister) {}

CfbStream::~CfbStream() { Wipe(); }

void CfbStream::Wipe() {
    cipher_.Wipe();
    SecureZero(initialRegister_.data(), initialRegister_.size());
    SecureZero(register_.data(), register_.size());
}

// A copy of the register is encrypted, so the register changes only in Feed; the key byte is the
// first byte of that block.
uint8_t CfbStream::NextKeyByte() {
    std::array<uint8_t, 8> block = register_;
    cipher_.EncryptBlockLittleEndian(block);
    return block[0];
}

// Shifts the register left by one byte and appends the ciphertext byte.
void CfbStream::Feed(uint8_t cipherByte) {
    std::copy(register_.begin() + 1, register_.end(), register_.begin());
    register_.back() = cipherByte;
}

// The ciphertext byte is saved before the XOR, because the register must be fed ciphertext when
// decrypting as well.
void CfbStream::Decrypt(std::span<uint8_t> bytes) {
    for (uint8_t& byte : bytes) {
        const uint8_t cipherByte = byte;
        byte ^= NextKeyByte();
        Feed(cipherByte);
    }
}

// After the XOR the byte is already ciphertext, so it is fed directly.
void CfbStream::Encrypt(std::span<uint8_t> bytes) {
    for (uint8_t& byte : bytes) {
        byte ^= NextKeyByte();
        Feed(byte);
    }
}

}  // namespace tandel
