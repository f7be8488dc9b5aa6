/*
 * Holds one set of clock values that BeginFrame advances and the getters read, so durations and
 * totals stay fixed within a frame. Totals add up in double, since a growing float sum would
 * swallow small steps.
 */
#include "Platform/Core/Time.h"

#include <cmath>
#include <string>

#include "Platform/Core/Errors.h"

namespace Platform::Time {

namespace {

struct State {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    uint64_t frame = 0;
    float scale = 1.0f;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

float DeltaTime() { return S().delta; }
float UnscaledDeltaTime() { return S().unscaledDelta; }
float GameTime() { return static_cast<float>(S().gameTime); }
double GameTimeExact() { return S().gameTime; }
float UnscaledTime() { return static_cast<float>(S().unscaledTime); }
uint64_t FrameCount() { return S().frame; }
float TimeScale() { return S().scale; }

void SetTimeScale(float iScale) {
    if (!std::isfinite(iScale) || iScale < 0.0f) {
        throw PlatformError("SetTimeScale: invalid time scale " + std::to_string(iScale));
    }
    S().scale = iScale;
}

void BeginFrame(float iUnscaledDelta) {
    State& s = S();
    // A NaN, infinite or negative duration counts as zero, while the frame counter still advances.
    const float dt = std::isfinite(iUnscaledDelta) && iUnscaledDelta > 0.0f ? iUnscaledDelta : 0.0f;
    s.unscaledDelta = dt;
    // At scale 0.5, a frame of 0.02 s adds 0.01 to game time and 0.02 to unscaled time.
    s.delta = dt * s.scale;
    s.gameTime += static_cast<double>(s.delta);
    s.unscaledTime += static_cast<double>(dt);
    ++s.frame;
}

void Reset() { S() = State{}; }

}  // namespace Platform::Time
