#include "Platform/Core/MainThread.h"

#include <deque>
#include <exception>
#include <string>
#include <utility>

#include "Platform/Core/Log.h"

namespace Platform::MainThread {
namespace {

std::deque<std::function<void()>>& Queue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

}  // namespace

void Post(std::function<void()> iWork) {
    if (iWork) {
        Queue().push_back(std::move(iWork));
    }
}

size_t RunPosted() {
    if (Queue().empty()) {
        return 0;  // the common frame: nothing made, nothing freed
    }
    std::deque<std::function<void()>> batch;
    batch.swap(Queue());
    for (auto& work : batch) {
        // One failing callback must not take the rest of the batch with it.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Posted work failed: ") + e.what());
        }
    }
    return batch.size();
}

size_t PendingCount() { return Queue().size(); }

void Clear() { Queue().clear(); }

}  // namespace Platform::MainThread
