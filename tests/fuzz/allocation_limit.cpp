// Every allocation of the process passes here: a reader that sizes a buffer by a damaged
// length field shows up as one allocation far beyond what any input of the corpus needs.
#include <cstdlib>
#include <new>
#include <string>

#include "fuzz_session.h"

namespace {

// The inputs are at most a few hundred kilobytes; the largest legitimate buffer (a picture of
// the largest allowed size) stays below this.
constexpr std::size_t kLargestAllocation = std::size_t(256) << 20;

void* Allocate(std::size_t size) {
    if (size > kLargestAllocation && tandel::fuzz::gRunningInput.number != 0) {
        tandel::fuzz::ReportFailure("huge allocation", std::to_string(size) + " bytes", true);
    }
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
