#pragma once

// A screen shake, on the object that holds a whole screen's content and rests at local (0, 0, 0):
// after a delay the object goes up to twice the range, down to minus the range and back to rest,
// and each further cycle only down to minus the range and back.

#include "UIFrame/Animetor/BaseAnimator.h"

class CanvasShaker : public BaseAnimator {
public:
    // Cycles to run.
    int maxCount = 0;
    // Seconds of game time before the first move.
    float shakeDelay = 0.0f;
    float shakeRange = 0.0f;
    // Local units per second.
    float shakeSpeed = 0.0f;
    bool upward = true;
    bool back = false;
    int shakeCount = 0;

    // Extras: [0] the cycles (int32), [1] the delay in seconds, [2] the range, [3] the speed
    // (floats). startTime becomes the game time of the start.
    void InitAnimator(float iLastTime, const Extras& iExtras) override;
    // One cycle at once, range 30 at 1800 per second (restarts a running shake).
    void SimpleShake();

    static void Fields(Platform::Layout::FieldList<CanvasShaker>& f) {
        f.Method("SimpleShake", &CanvasShaker::SimpleShake);
    }

protected:
    void Update() override;
};
