#pragma once

#include <cstddef>
#include <functional>

// Work handed to the main loop: service stand-ins deliver their callbacks through it so that
// every callback runs on the main thread between frames, never inside the call that asked.
namespace Platform::MainThread {

void Post(std::function<void()> iWork);
// Runs what was posted before this call; work posted while running waits for the next call.
// An exception escaping one piece of work is logged and the rest still runs.
size_t RunPosted();
size_t PendingCount();
// Drops everything pending (tests, and the app's shutdown).
void Clear();

}  // namespace Platform::MainThread
