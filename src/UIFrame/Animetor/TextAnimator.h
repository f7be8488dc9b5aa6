#pragma once

// A floating text: shown under a parent at a world position, its box fitted around the text on
// the frame after it starts; it rises, fades out during its last half second and is destroyed
// at the end.

#include <cstdint>

#include "Platform/Core/Handle.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Animetor/BaseAnimator.h"

class TextAnimator : public BaseAnimator {
public:
    Platform::Handle<Platform::CanvasGroup> CG;
    Platform::Handle<Platform::Text> Content;
    // Width the box adds to the text's.
    int WidthPlus = 60;
    // World pixels per second upward.
    float speed = 100.0f;
    // The frame it started in.
    int startFrame = 0;

    // Height the box adds to the text's.
    static constexpr float kHeightPlus = 50.0f;
    // The fade takes this long and ends with the text.
    static constexpr float kFadeTime = 0.5f;

    // Extras: [0] the text (a text or a whole number), [1] the parent (object), [2] the world
    // position (point).
    void InitAnimator(float iLastTime, const Extras& iExtras) override;

    static void Fields(Platform::Layout::FieldList<TextAnimator>& f) {
        f.Bind("CG", &TextAnimator::CG)
            .Bind("Content", &TextAnimator::Content)
            .Bind("WidthPlus", &TextAnimator::WidthPlus)
            .Bind("speed", &TextAnimator::speed);
    }

protected:
    void Update() override;
};
