#pragma once

// Frame time. The frame loop advances it at the start of every frame; everything a frame does
// sees the same values. Game time is scaled by the time scale; unscaled time is not.

#include <cstdint>

namespace Platform::Time {

// Scaled duration of the current frame in seconds.
float DeltaTime();
float UnscaledDeltaTime();
// Scaled seconds since start (sum of DeltaTime).
float GameTime();
// The same, in double precision (what delayed calls are scheduled on).
double GameTimeExact();
float UnscaledTime();
// Frames begun since start; 1 during the first frame.
uint64_t FrameCount();

float TimeScale();
// Takes effect from the next frame. Throws std::runtime_error for a negative or non-finite scale.
void SetTimeScale(float iScale);

// Frame loop only: begins a frame of iUnscaledDelta seconds.
void BeginFrame(float iUnscaledDelta);
// Back to zero time, frame 0, scale 1.
void Reset();

}  // namespace Platform::Time
