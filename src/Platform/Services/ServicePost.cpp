/*
 * Delays work by posting it to the main thread again and again, one frame drain per hop, and can
 * cancel all that is pending by raising a generation number.
 */
#include "Platform/Services/ServicePost.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/MainThread.h"

#include <cstdint>
#include <exception>
#include <string>

namespace Platform::ServicePost {
namespace {

uint64_t& Generation() {
    static uint64_t generation = 0;
    return generation;
}

// For iFrames 3 the hops carry 3, 2 and 1, and the work runs on the third. The generation is
// compared on each hop, so Invalidate also stops work that is already partway.
void Chain(uint64_t iGeneration, int iFrames, std::function<void()> iWork) {
    MainThread::Post([iGeneration, iFrames, work = std::move(iWork)]() mutable {
        if (iGeneration != Generation()) {
            return;
        }
        if (iFrames > 1) {
            Chain(iGeneration, iFrames - 1, std::move(work));
        } else {
            work();
        }
    });
}

}  // namespace

void AfterFrames(int iFrames, std::function<void()> iWork) {
    if (iWork) {
        Chain(Generation(), iFrames < 1 ? 1 : iFrames, std::move(iWork));
    }
}

void Invalidate() { ++Generation(); }

void Guarded(const char* iWhat, const std::function<void()>& iWork) {
    try {
        if (iWork) {
            iWork();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string(iWhat) + ": callback failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(iWhat) + ": callback failed");
    }
}

}  // namespace Platform::ServicePost
