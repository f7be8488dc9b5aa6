// Replaces the global operator new and delete of the program that links it. Counting is off
// until a benchmark switches it on, so timed code pays one relaxed load per allocation.
// Each block carries its size and whether it was counted in front of it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "BenchSupport.h"

namespace {

struct BlockHeader {
    std::size_t size;
    // Fixed when the block is made, so a block allocated while counting was off does not lower the
    // live bytes when it is freed later.
    bool counted;
};
// Distance from malloc's block to the pointer handed out. Stepping by exactly the strictest
// fundamental alignment keeps that pointer as well aligned as malloc's own. Where it is 16, a
// request for 100 bytes takes 116 and returns block + 16.
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(sizeof(BlockHeader) <= kHeader);

std::atomic<bool> gCounting{false};
std::atomic<int64_t> gLiveBytes{0};
std::atomic<int64_t> gPeakBytes{0};
std::atomic<int64_t> gAllocations{0};

void* CountedAlloc(std::size_t iSize) {
    void* block = std::malloc(iSize + kHeader);
    if (block == nullptr) {
        return nullptr;
    }
    const bool counted = gCounting.load(std::memory_order_relaxed);
    *static_cast<BlockHeader*>(block) = BlockHeader{iSize, counted};
    if (counted) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        // fetch_add returns the total before the addition, so the size is added once more: with
        // 300 bytes live, a block of 100 gives 400.
        const int64_t live = gLiveBytes.fetch_add(static_cast<int64_t>(iSize), std::memory_order_relaxed) +
                             static_cast<int64_t>(iSize);
        int64_t peak = gPeakBytes.load(std::memory_order_relaxed);
        // A failed exchange reloads peak, so the loop ends once this total is stored or another
        // thread has recorded one at least as high.
        while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
        }
    }
    return static_cast<char*>(block) + kHeader;
}

void CountedFree(void* iPointer) noexcept {
    if (iPointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(iPointer) - kHeader;
    const BlockHeader header = *static_cast<BlockHeader*>(block);
    if (header.counted) {
        gLiveBytes.fetch_sub(static_cast<int64_t>(header.size), std::memory_order_relaxed);
    }
    std::free(block);
}

void* CountedNew(std::size_t iSize) {
    void* pointer = CountedAlloc(iSize == 0 ? 1 : iSize);
    if (pointer == nullptr) {
        throw std::bad_alloc();
    }
    return pointer;
}

}  // namespace

void* operator new(std::size_t iSize) { return CountedNew(iSize); }
void* operator new[](std::size_t iSize) { return CountedNew(iSize); }
// The nothrow forms bypass CountedNew() and hand on the null of a failed malloc.
void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept { return CountedAlloc(iSize == 0 ? 1 : iSize); }
void* operator new[](std::size_t iSize, const std::nothrow_t&) noexcept {
    return CountedAlloc(iSize == 0 ? 1 : iSize);
}
void operator delete(void* iPointer) noexcept { CountedFree(iPointer); }
void operator delete[](void* iPointer) noexcept { CountedFree(iPointer); }
// The size passed in is ignored, as the header already holds it.
void operator delete(void* iPointer, std::size_t) noexcept { CountedFree(iPointer); }
void operator delete[](void* iPointer, std::size_t) noexcept { CountedFree(iPointer); }
void operator delete(void* iPointer, const std::nothrow_t&) noexcept { CountedFree(iPointer); }
void operator delete[](void* iPointer, const std::nothrow_t&) noexcept { CountedFree(iPointer); }

namespace Bench {

void StartCounting() {
    // Zeroes first and switches on last; the other order would let the reset wipe out blocks
    // another thread had just counted.
    gLiveBytes.store(0);
    gPeakBytes.store(0);
    gAllocations.store(0);
    gCounting.store(true);
}

void StopCounting() { gCounting.store(false); }

// Goes on falling after StopCounting() as counted blocks are freed, so read it before releasing
// what is being measured.
int64_t LiveBytes() { return gLiveBytes.load(); }

int64_t PeakBytes() { return gPeakBytes.load(); }

int64_t Allocations() { return gAllocations.load(); }

}  // namespace Bench
