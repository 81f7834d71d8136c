// Deterministic mutations of a valid input: the same seed gives the same inputs on every host.
#pragma once

#include <cstdint>
#include <string>

#include "fuzz_driver.h"

namespace tandel::fuzz {

class Mutator {
public:
    explicit Mutator(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

    // One to three mutations stacked on `seed`.
    std::string Mutate(const SeedInput& seed);
    uint32_t Below(uint32_t bound);

private:
    uint32_t Next();
    void MutateOnce(std::string& bytes, const FormatHints& hints);
    void FlipBit(std::string& bytes);
    void SetByte(std::string& bytes, bool interesting);
    void Truncate(std::string& bytes);
    void SetLengthField(std::string& bytes, const FormatHints& hints);
    void SetAlignedWord(std::string& bytes);
    void DuplicateRecord(std::string& bytes, const FormatHints& hints);
    void SwapRecords(std::string& bytes, const FormatHints& hints);
    void InsertBytes(std::string& bytes);
    void DeleteBytes(std::string& bytes);

    uint32_t state_;
};

// Writes `value` into `width` bytes at `offset`, as far as the bytes reach.
void PutNumber(std::string& bytes, size_t offset, size_t width, uint32_t value, bool bigEndian = false);

}  // namespace tandel::fuzz
