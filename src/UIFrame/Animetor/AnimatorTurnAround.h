#pragma once

// A spin: the object turns clockwise about the view axis through one full turn and comes to
// rest unrotated.

#include "UIFrame/Animetor/BaseAnimator.h"

class AnimatorTurnAround : public BaseAnimator {
public:
    // Degrees per second.
    float AnimeSpeed = 360.0f;

    // Extras: none read.
    void InitAnimator(float iLastTime, const Extras& iExtras) override;

    static void Fields(Platform::Layout::FieldList<AnimatorTurnAround>& f) {
        f.Bind("AnimeSpeed", &AnimatorTurnAround::AnimeSpeed);
    }

protected:
    void Update() override;
};
