#include "CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> gNewCalls{0};

// The C heap sits behind calls the compiler does not look into, so that it does not pair new
// with free.
[[gnu::noinline]] void* Take(std::size_t iSize) { return std::malloc(iSize == 0 ? 1 : iSize); }
[[gnu::noinline]] void Give(void* iPointer) { std::free(iPointer); }

}  // namespace

long long Bench::NewCalls() { return gNewCalls.load(std::memory_order_relaxed); }

void* operator new(std::size_t iSize) {
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = Take(iSize)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t iSize) { return operator new(iSize); }
void operator delete(void* iPointer) noexcept { Give(iPointer); }
void operator delete[](void* iPointer) noexcept { Give(iPointer); }
void operator delete(void* iPointer, std::size_t) noexcept { Give(iPointer); }
void operator delete[](void* iPointer, std::size_t) noexcept { Give(iPointer); }
