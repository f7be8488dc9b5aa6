#pragma once

// A pop: the object grows from scale 1 to MaxValue and shrinks back to exactly 1, then stops.

#include "UIFrame/Animetor/BaseAnimator.h"

class AnimatorGoBigger : public BaseAnimator {
public:
    // Scale units per second.
    float AnimeSpeed = 1.0f;
    // Peak scale; growth stops at 2.0, so a larger peak is taken as 2.0.
    float MaxValue = 1.2f;
    // Growing (else shrinking).
    bool biggerFlag = false;

    static constexpr float kLargestScale = 2.0f;

    // Extras: none read.
    void InitAnimator(float iLastTime, const Extras& iExtras) override;

    static void Fields(Platform::Layout::FieldList<AnimatorGoBigger>& f) {
        f.Bind("AnimeSpeed", &AnimatorGoBigger::AnimeSpeed).Bind("MaxValue", &AnimatorGoBigger::MaxValue);
    }

protected:
    void Update() override;
};
