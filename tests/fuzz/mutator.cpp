/*
 * Produces mutated inputs from a seed input. Mutate copies the seed's bytes and stacks one to
 * three MutateOnce edits; each edit is one of ten byte-level changes chosen by the xorshift state.
 * Every random choice goes through Next or Below, so the same starting state and the same seeds
 * yield the same inputs. The seed's format hints steer some edits: length fields get extreme or
 * size-derived values, and a record size aligns duplication and swapping to records. Without
 * hints, those edits fall back to aligned words or to random block sizes. PutNumber serves all
 * field writes and never grows the string.
 */
#include "mutator.h"

#include <algorithm>
#include <array>

namespace tandel::fuzz {
namespace {

// Bytes that mean something to the readers: ends of lines and files, signs, limits.
constexpr std::array<uint8_t, 10> kInterestingBytes = {0x00, 0xFF, 0x7F, 0x80, 0x1A, 0x0D, 0x0A, 0x20, 0x01, 0x2A};

}  // namespace

// Offsets past the end are skipped rather than appended, so a field near the end is only partly
// written: width 4 at offset 6 of 8 bytes writes two bytes. For big-endian order the first byte
// takes shift 8 × (width − 1), the top byte.
void PutNumber(std::string& bytes, size_t offset, size_t width, uint32_t value, bool bigEndian) {
    for (size_t i = 0; i < width && offset + i < bytes.size(); ++i) {
        const size_t shift = 8 * (bigEndian ? width - 1 - i : i);
        bytes[offset + i] = char((value >> shift) & 0xFF);
    }
}

// A zero state would stay zero forever, which is why the constructor replaces a zero seed.
uint32_t Mutator::Next() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Gives a value in [0, bound). A bound of 0 returns 0 without drawing, so the sequence does not
// advance for empty inputs.
uint32_t Mutator::Below(uint32_t bound) { return bound ? Next() % bound : 0; }

std::string Mutator::Mutate(const SeedInput& seed) {
    std::string bytes = seed.bytes;
    // One to three edits.
    const uint32_t count = 1 + Below(3);
    for (uint32_t i = 0; i < count; ++i) MutateOnce(bytes, seed.hints);
    return bytes;
}

void Mutator::MutateOnce(std::string& bytes, const FormatHints& hints) {
    // Below(10) gives 0 to 9; the default takes 9.
    switch (Below(10)) {
        case 0: FlipBit(bytes); break;
        case 1: SetByte(bytes, false); break;
        case 2: SetByte(bytes, true); break;
        case 3: Truncate(bytes); break;
        case 4: SetLengthField(bytes, hints); break;
        case 5: SetAlignedWord(bytes); break;
        case 6: DuplicateRecord(bytes, hints); break;
        case 7: SwapRecords(bytes, hints); break;
        case 8: InsertBytes(bytes); break;
        default: DeleteBytes(bytes); break;
    }
}

void Mutator::FlipBit(std::string& bytes) {
    if (bytes.empty()) return;
    // Any byte, any of its eight bits.
    bytes[Below(uint32_t(bytes.size()))] ^= char(1u << Below(8));
}

void Mutator::SetByte(std::string& bytes, bool interesting) {
    if (bytes.empty()) return;
    const uint8_t value = interesting ? kInterestingBytes[Below(kInterestingBytes.size())] : uint8_t(Next());
    bytes[Below(uint32_t(bytes.size()))] = char(value);
}

// The new length runs from 0 to the full size inclusive, so the bytes may end up unchanged or
// empty.
void Mutator::Truncate(std::string& bytes) { bytes.resize(Below(uint32_t(bytes.size()) + 1)); }

void Mutator::SetLengthField(std::string& bytes, const FormatHints& hints) {
    if (hints.lengthFields.empty()) return SetAlignedWord(bytes);
    const LengthField& field = hints.lengthFields[Below(uint32_t(hints.lengthFields.size()))];
    // A width of 4 or more takes the full mask directly, because shifting 1u by 32 is undefined.
    // Width 2 gives 0xFFFF.
    const uint32_t widthMax = field.width >= 4 ? 0xFFFFFFFFu : (1u << (8 * field.width)) - 1;
    // Zero, the width's maximum, half of it, one past the file size, and about twice the size.
    // Masking fits each to the field: in a 40000-byte file, 40001 fits two bytes, while 80000 + x
    // keeps only its low 16 bits.
    const std::array<uint32_t, 5> values = {0, widthMax, widthMax >> 1, uint32_t(bytes.size() + 1),
                                            uint32_t(bytes.size() * 2 + Below(4096))};
    PutNumber(bytes, field.offset, field.width, values[Below(values.size())] & widthMax, field.bigEndian);
}

void Mutator::SetAlignedWord(std::string& bytes) {
    if (bytes.size() < 4) return;
    // An even offset from 0 to size − 2. A 4-byte write there may be clipped by PutNumber.
    const size_t offset = Below(uint32_t(bytes.size() / 2)) * 2;
    const std::array<uint32_t, 6> values = {0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFu, uint32_t(bytes.size())};
    PutNumber(bytes, offset, 2 + 2 * Below(2), values[Below(values.size())], Below(2) == 1);
}

void Mutator::DuplicateRecord(std::string& bytes, const FormatHints& hints) {
    // Without a record size, the block is 1 to 64 bytes counted from offset 0. For example, size
    // 10 over 25 bytes gives two records, starting at 0 and 10.
    const size_t size = hints.recordSize ? hints.recordSize : 1 + Below(64);
    const size_t start = hints.recordSize ? hints.recordStart : 0;
    if (bytes.size() < start + size) return;
    const size_t records = (bytes.size() - start) / size;
    const size_t from = start + Below(uint32_t(records)) * size;
    const std::string record = bytes.substr(from, size);
    // The copy goes in front of the original, so the record appears twice in a row.
    bytes.insert(from, record);
}

void Mutator::SwapRecords(std::string& bytes, const FormatHints& hints) {
    const size_t size = hints.recordSize ? hints.recordSize : 1 + Below(64);
    const size_t start = hints.recordSize ? hints.recordStart : 0;
    // At least two whole records are needed. Both picks are multiples of the size from the start,
    // so distinct ranges never overlap.
    if (bytes.size() < start + 2 * size) return;
    const uint32_t records = uint32_t((bytes.size() - start) / size);
    const size_t a = start + Below(records) * size, b = start + Below(records) * size;
    if (a == b) return;
    std::swap_ranges(bytes.begin() + long(a), bytes.begin() + long(a + size), bytes.begin() + long(b));
}

void Mutator::InsertBytes(std::string& bytes) {
    // The position may equal the size, which appends 1 to 16 random bytes.
    const size_t at = Below(uint32_t(bytes.size()) + 1);
    std::string chunk(1 + Below(16), '\0');
    for (char& c : chunk) c = char(Next());
    bytes.insert(at, chunk);
}

void Mutator::DeleteBytes(std::string& bytes) {
    if (bytes.empty()) return;
    const size_t at = Below(uint32_t(bytes.size()));
    // erase stops at the end, so a deletion near the end only shortens the bytes.
    bytes.erase(at, 1 + Below(32));
}

}  // namespace tandel::fuzz
