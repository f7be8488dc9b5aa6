#pragma once

#include <functional>

namespace Platform::ServicePost {

// Runs iWork on the main loop iFrames frame drains from now (at least one: never inside the
// call that asked). Work posted before a Reset of the services is dropped.
void AfterFrames(int iFrames, std::function<void()> iWork);
// Drops everything posted so far (the services' Reset calls it).
void Invalidate();
// Runs a callback of game code: an exception that escapes it is logged, and the service goes on.
void Guarded(const char* iWhat, const std::function<void()>& iWork);

}  // namespace Platform::ServicePost
